#pragma once
// Archives over bytes in memory, for the tests of the exchange-file blocks.
#include "CQrzTextArchive.h"
#include <QBuffer>
#include <memory>

struct ExchangeReader {
    explicit ExchangeReader(const QByteArray &bytes) : buffer(new QBuffer)
    {
        buffer->setData(bytes);
        buffer->open(QIODevice::ReadOnly);
        ar = std::make_unique<CQrzTextArchive>(buffer.get(), CQrzTextArchive::Load);
    }
    // The rest of the input, to see what a reader consumed.
    QByteArray rest()
    {
        QByteArray out;
        QString line;
        while (ar->ReadString(line))
            out += line.toLatin1() + '\n';
        return out;
    }
    std::unique_ptr<QBuffer> buffer;
    std::unique_ptr<CQrzTextArchive> ar;
};

struct ExchangeWriter {
    ExchangeWriter() : buffer(new QBuffer)
    {
        buffer->open(QIODevice::WriteOnly);
        ar = std::make_unique<CQrzTextArchive>(buffer.get(), CQrzTextArchive::Store);
    }
    QByteArray bytes()
    {
        ar->Flush();
        return buffer->data();
    }
    std::unique_ptr<QBuffer> buffer;
    std::unique_ptr<CQrzTextArchive> ar;
};

// Lines joined with CR LF, each line ended.
inline QByteArray crlf(std::initializer_list<const char *> lines)
{
    QByteArray out;
    for (const char *l : lines)
        out += QByteArray(l) + "\r\n";
    return out;
}
