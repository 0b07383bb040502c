#pragma once
#include "VFilterArchive.h"
#include <QBuffer>
#include <QByteArray>

// Writing criteria into bytes and reading them back.
template <typename T> QByteArray StoreBytes(const T &value)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    VFilterArchive ar(&buffer);
    ar << value;
    return bytes;
}

template <typename T> void LoadBytes(const QByteArray &bytes, T &value)
{
    QByteArray copy = bytes;
    QBuffer buffer(&copy);
    buffer.open(QIODevice::ReadOnly);
    VFilterArchive ar(&buffer);
    ar >> value;
}
