#pragma once
#include "vfc_export.h"
#include "VArchiveException.h"

#include <QByteArray>
#include <QDateTime>
#include <QList>
#include <QString>
#include <QtEndian>
#include <memory>
#include <type_traits>

class QIODevice;
class QBuffer;

// Binary archive stream over a device or a byte array, in one direction.
// Forms (frozen: files and the clipboard keep them), little-endian throughout:
// - integers and doubles as raw bytes of their size; a BOOL is an int32
//   (any non-zero value reads as true);
// - a string is a length prefix then its Windows-1252 bytes, no terminator:
//   one byte when the length is below 255; else 0xFF and a uint16 when below
//   0xFFFE; else 0xFF, 0xFFFF and a uint32;
// - a time is an int64 of seconds since 1970-01-01 UTC;
// - an OLE date is an int32 status (0 valid, 1 invalid, 2 null) then a double
//   of days since 1899-12-30 in local time (the fraction is the time of day,
//   also for dates before the base);
// - a section is a uint32 count of the bytes it holds, then those bytes, so
//   that a reader may skip what it does not know.
// Every read that runs past the end of the stream or of its section throws a
// VArchiveException; nothing is allocated beyond what the stream really holds.
class VFC_EXPORT VArchive {
public:
    enum Mode { store = 0, load = 1 };

    struct OleDate {
        enum Status { Valid = 0, Invalid = 1, Null = 2 };
        Status status = Null;
        QDateTime value; // local time
    };

    // The device must be open in the direction of mode; it is not owned.
    VArchive(QIODevice *device, Mode mode);
    // Reads bytes from the start, or appends to them.
    VArchive(QByteArray *bytes, Mode mode);
    ~VArchive();
    VArchive(const VArchive &) = delete;
    VArchive &operator=(const VArchive &) = delete;

    bool IsLoading() const { return m_mode == load; }
    bool IsStoring() const { return m_mode == store; }
    QIODevice *GetFile() const { return m_device; }

    void Write(const void *data, qsizetype size);
    void Write(const QByteArray &bytes) { Write(bytes.constData(), bytes.size()); }
    void Read(void *data, qsizetype size);
    QByteArray ReadBytes(qint64 size);

    VArchive &operator<<(quint8 v) { return writeRaw(v); }
    VArchive &operator<<(qint8 v) { return writeRaw(v); }
    VArchive &operator<<(qint16 v) { return writeRaw(v); }
    VArchive &operator<<(quint16 v) { return writeRaw(v); }
    VArchive &operator<<(qint32 v) { return writeRaw(v); }
    VArchive &operator<<(quint32 v) { return writeRaw(v); }
    VArchive &operator<<(qint64 v) { return writeRaw(v); }
    VArchive &operator<<(quint64 v) { return writeRaw(v); }
    VArchive &operator<<(float v) { return writeRaw(v); }
    VArchive &operator<<(double v) { return writeRaw(v); }
    VArchive &operator<<(bool v) { return writeRaw(qint32(v ? 1 : 0)); }
    VArchive &operator<<(const QString &v) { WriteString(v); return *this; }
    // The width of these differs between platforms: name one of the above.
    VArchive &operator<<(long) = delete;
    VArchive &operator<<(unsigned long) = delete;
    VArchive &operator<<(char) = delete;
    VArchive &operator<<(const char *) = delete;

    VArchive &operator>>(quint8 &v) { return readRaw(v); }
    VArchive &operator>>(qint8 &v) { return readRaw(v); }
    VArchive &operator>>(qint16 &v) { return readRaw(v); }
    VArchive &operator>>(quint16 &v) { return readRaw(v); }
    VArchive &operator>>(qint32 &v) { return readRaw(v); }
    VArchive &operator>>(quint32 &v) { return readRaw(v); }
    VArchive &operator>>(qint64 &v) { return readRaw(v); }
    VArchive &operator>>(quint64 &v) { return readRaw(v); }
    VArchive &operator>>(float &v) { return readRaw(v); }
    VArchive &operator>>(double &v) { return readRaw(v); }
    VArchive &operator>>(bool &v);
    VArchive &operator>>(QString &v) { v = ReadString(); return *this; }
    VArchive &operator>>(long &) = delete;
    VArchive &operator>>(unsigned long &) = delete;
    VArchive &operator>>(char &) = delete;

    void WriteString(const QString &text);
    QString ReadString();
    // The length prefix alone, for callers that write the bytes themselves.
    void WriteStringLength(quint32 length);
    quint32 ReadStringLength();

    void WriteTime(const QDateTime &time);
    QDateTime ReadTime();
    void WriteOleDate(const OleDate &date);
    OleDate ReadOleDate();
    static double ToOleDays(const QDateTime &local);
    static QDateTime FromOleDays(double days);

    // Storing: BeginSession opens a section, EndSession closes it and writes
    // it out with its byte count. Sections nest.
    void BeginSession();
    // Loading: ReadSession enters the next section and returns its byte
    // count; EndSession skips what is left of it unread. SkipSession passes
    // over a whole section without entering it.
    quint32 ReadSession();
    void SkipSession();
    void EndSession();
    int SessionDepth() const;

    // Bytes read or written through this archive so far (outside sections
    // still open for writing).
    qint64 Position() const { return m_pos; }
    // Writes buffered bytes to the device; an open section stays open.
    void Flush();

private:
    template<typename T> VArchive &writeRaw(T v);
    template<typename T> VArchive &readRaw(T &v);
    void rawWrite(const char *data, qsizetype size);
    void need(qint64 size);
    [[noreturn]] void fail(VArchiveException::Cause cause, const QString &message) const;
    void requireLoading() const;
    void requireStoring() const;
    void skip(qint64 size);

    QIODevice *m_device;
    std::unique_ptr<QBuffer> m_ownBuffer;
    Mode m_mode;
    qint64 m_pos = 0;
    QList<QByteArray> m_writeSections; // open sections when storing
    QList<qint64> m_readEnds;          // end positions of open sections when loading
};

template<typename T>
VArchive &VArchive::writeRaw(T v)
{
    static_assert(std::is_arithmetic_v<T>);
    const T le = qToLittleEndian(v);
    Write(&le, sizeof le);
    return *this;
}

template<typename T>
VArchive &VArchive::readRaw(T &v)
{
    T le;
    Read(&le, sizeof le);
    v = qFromLittleEndian(le);
    return *this;
}
