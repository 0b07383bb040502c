#pragma once
#include "vfc_export.h"
#include <QByteArray>
#include <QString>

class QIODevice;

// A block of bytes (rich texts, images, file contents). Reading a file or a
// device takes it whole.
class VFC_EXPORT VByteBuffer {
public:
    VByteBuffer() = default;
    explicit VByteBuffer(QByteArray bytes) : m_bytes(std::move(bytes)) {}

    const char *GetData() const { return m_bytes.constData(); }
    qsizetype GetSize() const { return m_bytes.size(); }
    bool IsEmpty() const { return m_bytes.isEmpty(); }
    void Empty() { m_bytes.clear(); }
    void Append(const char *data, qsizetype size) { m_bytes.append(data, size); }
    void Append(const QByteArray &bytes) { m_bytes.append(bytes); }
    void Set(const QByteArray &bytes) { m_bytes = bytes; }
    const QByteArray &Bytes() const { return m_bytes; }

    // Reads the device from its position to the end; throws VFileException
    // when the device fails.
    void ReadAll(QIODevice &device);
    // Reads the whole file; throws VFileException naming it on failure.
    void LoadFile(const QString &path);
    // Writes the bytes whole or not at all (temporary file and rename).
    void SaveFile(const QString &path) const;

    VByteBuffer &operator=(QIODevice &device) { ReadAll(device); return *this; }
    // Compresses the bytes in place (zlib, led by the big-endian length of
    // the plain bytes); an empty buffer stays empty.
    void Compress();
    // The plain bytes of a compressed buffer into target; false, with target
    // emptied, when the bytes are not a compressed block.
    bool Decompress(VByteBuffer &target) const;
    bool operator==(const VByteBuffer &other) const { return m_bytes == other.m_bytes; }

private:
    QByteArray m_bytes;
};
