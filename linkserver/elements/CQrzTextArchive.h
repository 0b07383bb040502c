#pragma once
#include "lumolink_export.h"
#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <bit>
#include <functional>
#include <memory>

class CQrzSharedText;
class QIODevice;
class QrzStringPool;
class QrzValueArena;

// The exchange file's text archive: lines of Windows-1252 text. Reading takes
// a line up to CR LF or LF and drops the ending; writing writes exactly the
// text it is given (writers add "\r\n" themselves). Errors are thrown as
// CQrzArchiveException. A line longer than the limit is an error, so that a
// file without line ends cannot make the reader grow without bound.
class LUMOLINK_EXPORT CQrzTextArchive {
public:
    enum Mode { Load, Store };
    static constexpr qsizetype kDefaultMaxLine = 4 * 1024 * 1024;

    // The device must be open in the matching direction and outlive the archive.
    CQrzTextArchive(QIODevice *device, Mode mode);
    // Flushes what is left to write; errors at this point are lost, so
    // writers call Flush() themselves.
    ~CQrzTextArchive();
    CQrzTextArchive(const CQrzTextArchive &) = delete;
    CQrzTextArchive &operator=(const CQrzTextArchive &) = delete;

    bool IsLoading() const { return m_mode == Load; }
    bool IsStoring() const { return m_mode == Store; }

    // Next line without its ending; false at the end of the file. Short
    // lines that repeat share one copy of their characters.
    bool ReadString(QString &line);
    // The same into a text held by one pointer: short lines that repeat
    // share one block, so records reading the same family or level hold
    // a pointer each to one copy.
    bool ReadString(CQrzSharedText &line);
    void WriteString(QStringView text);
    // The same lines as their Windows-1252 bytes, for readers that only
    // compare a line or copy it to another file: no characters are made.
    // The view stays valid until the next read. Any bytes written back
    // unchanged give the bytes ReadString and WriteString would have.
    [[gnu::always_inline]] bool ReadBytes(QByteArrayView &line)
    {
        // Most lines end among the 64 bytes whose line ends were last
        // looked for: taken here, without a call.
        const qsizetype from = m_pos - m_endsAt;
        if (m_endsAt >= 0 && from >= 0 && from < 64) {
            if (const quint64 bits = m_ends >> from) {
                const qsizetype end = m_pos + std::countr_zero(bits);
                if (end - m_pos <= m_maxLine) {
                    const char *base = m_buffer.constData();
                    const qsizetype stop = end > m_pos && base[end - 1] == '\r' ? end - 1 : end;
                    line = QByteArrayView(base + m_pos, stop - m_pos);
                    m_pos = end + 1;
                    ++m_lineNumber;
                    return true;
                }
            }
        }
        return ReadBytesFrom(line);
    }
    void WriteBytes(QByteArrayView bytes);
    void Flush();
    // Where the records read from this file keep their text-parameter
    // values (made on first use).
    QrzValueArena &ValueArena();

    void SetMaxLineLength(qsizetype bytes) { m_maxLine = bytes; }
    qsizetype MaxLineLength() const { return m_maxLine; }
    QIODevice *Device() const { return m_device; }
    // Where the next line starts in a device read from its start or after a
    // seek: the device's position less what is read ahead and not taken.
    qint64 Offset() const;
    // Number of the last line read (1 for the first), or of lines written.
    qint64 LineNumber() const { return m_lineNumber; }

    // Where and why reading or writing stopped short: readers note the end of
    // the file inside an entry, and every error caught. Empty when nothing did.
    void NoteStop(const QString &why);
    const QString &StopReason() const { return m_stopReason; }
    // Whether reading or writing stopped at an error (of the device, or a
    // line too long), even where a block reader caught it and went on.
    bool HasFailed() const { return m_failed; }
    qint64 StopLine() const { return m_stopLine; }

    // Writes a file that goes back to a peer whole or not at all (VSaveFile):
    // the old file stays unless every line, the flush and the commit succeeded.
    static bool SaveFile(const QString &path, const std::function<bool(CQrzTextArchive &)> &write,
                         QString *error = nullptr);

private:
    enum class Failure { Device, LongLine };
    bool Fill();
    bool ReadBytesFrom(QByteArrayView &line);
    // Where the first line end at or after `from` and before `end` is in the
    // buffer; -1 when none.
    qsizetype FindLineEnd(qsizetype from, qsizetype end);
    QrzStringPool &Pool();
    // `why` is the system's reason, where known.
    [[noreturn]] void Fail(Failure failure, const QString &why = QString());
    // Writes the bytes to the device at once; throws when it takes fewer.
    void WriteToDevice(QByteArrayView bytes);

    QIODevice *m_device;
    Mode m_mode;
    QByteArray m_buffer;
    qsizetype m_pos = 0; // next unread byte
    qsizetype m_end = 0; // end of the bytes read into the buffer
    // The line ends among the 64 bytes of the buffer from m_endsAt, one bit
    // each: lines are short, and one look at 64 bytes finds several.
    qsizetype m_endsAt = -1;
    quint64 m_ends = 0;
    bool m_eof = false;
    qsizetype m_maxLine = kDefaultMaxLine;
    qint64 m_lineNumber = 0;
    QString m_stopReason;
    qint64 m_stopLine = 0;
    bool m_failed = false;
    std::unique_ptr<QrzStringPool> m_pool;
    std::unique_ptr<QrzValueArena> m_values;
};
