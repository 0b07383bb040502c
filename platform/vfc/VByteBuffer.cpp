/*
 * Holds bytes in memory, loads and saves them whole, and packs them with zlib behind a marker and
 * a size. Loading and unpacking build the new bytes aside and replace the old ones only on
 * success.
 */
#include "VByteBuffer.h"
#include "VFileException.h"
#include "VSaveFile.h"
#include "VfcText_p.h"

#include <QFile>

void VByteBuffer::ReadAll(QIODevice &device)
{
    QByteArray bytes = device.readAll();
    // An empty result is a failure only when the device is not at its end; an empty file loads as
    // an empty buffer.
    if (bytes.isEmpty() && !device.atEnd())
        throw VFileException(VfcText(112).arg(device.errorString()));
    m_bytes = std::move(bytes);
}

void VByteBuffer::LoadFile(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw VFileException(VfcText(110).arg(path, file.errorString()));
    ReadAll(file);
}

void VByteBuffer::SaveFile(const QString &path) const
{
    QString error;
    if (!VSaveFile::Write(path, m_bytes, &error))
        throw VFileException(VfcText(111).arg(path, error));
}

namespace {
constexpr char kCompressMarker[] = "VCZ1";
constexpr qsizetype kCompressHead = 8;
// zlib cannot expand a stream by more than about 1032 to 1: an announced size
// beyond that is a damaged value, not something to allocate.
constexpr qint64 kCompressMaxRatio = 1100;
} // namespace

bool VByteBuffer::IsCompressed(const QByteArray &bytes)
{
    return bytes.size() > kCompressHead && bytes.startsWith(kCompressMarker);
}

void VByteBuffer::Compress()
{
    const QByteArray packed = qCompress(m_bytes, 6); // 4-byte big-endian size, then zlib
    QByteArray out(kCompressMarker, 4);
    const quint32 size = quint32(m_bytes.size());
    for (int i = 0; i < 4; ++i)
        out.append(char((size >> (8 * i)) & 0xFF));
    // The first four bytes of qCompress are its own size field, already stored above in
    // little-endian order.
    out.append(packed.constData() + 4, packed.size() - 4);
    m_bytes = std::move(out);
}

void VByteBuffer::Decompress()
{
    if (!IsCompressed(m_bytes))
        return;
    quint32 size = 0;
    for (int i = 0; i < 4; ++i)
        size |= quint32(quint8(m_bytes.at(4 + i))) << (8 * i);
    const qint64 body = m_bytes.size() - kCompressHead;
    if (qint64(size) > body * kCompressMaxRatio + 64)
        return;
    QByteArray packed;
    packed.reserve(body + 4);
    // qUncompress expects the size in big-endian order: 300, stored as 2C 01 00 00, goes in as 00
    // 00 01 2C.
    for (int i = 3; i >= 0; --i)
        packed.append(char((size >> (8 * i)) & 0xFF));
    packed.append(m_bytes.constData() + kCompressHead, body);
    QByteArray plain = qUncompress(packed);
    if (plain.size() != qsizetype(size) || (plain.isEmpty() && size != 0))
        return;
    m_bytes = std::move(plain);
}
