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

    // Compressed form (frozen: stored values keep it): the four bytes "VCZ1",
    // a uint32 (little-endian) of the original size, then the zlib stream.
    // Compress replaces the bytes by that form; Decompress gives back the
    // original bytes, and leaves bytes it did not compress (no marker, or a
    // stream that does not decode to the announced size) unchanged.
    void Compress();
    void Decompress();
    static bool IsCompressed(const QByteArray &bytes);

    VByteBuffer &operator=(QIODevice &device) { ReadAll(device); return *this; }
    bool operator==(const VByteBuffer &other) const { return m_bytes == other.m_bytes; }

private:
    QByteArray m_bytes;
};
