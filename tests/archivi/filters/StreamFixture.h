#pragma once
#include "VArchive.h"
#include <QByteArray>

// Writing criteria into bytes and reading them back.
template <typename T> QByteArray StoreBytes(const T &value)
{
    QByteArray bytes;
    VArchive ar(&bytes, VArchive::store);
    ar << value;
    ar.Flush();
    return bytes;
}

template <typename T> void LoadBytes(const QByteArray &bytes, T &value)
{
    QByteArray copy = bytes;
    VArchive ar(&copy, VArchive::load);
    ar >> value;
}
