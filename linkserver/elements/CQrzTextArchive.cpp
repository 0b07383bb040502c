#include "CQrzTextArchive.h"
#include "CQrzArchiveException.h"
#include "QrzStringPool_p.h"
#include "QrzValueArena_p.h"
#include "VFreshPages.h"
#include "VSaveFile.h"
#include "VWin1252.h"
#include <QFile>
#include <QIODevice>
#include <QScopeGuard>
#include <algorithm>
#include <bit>
#include <cerrno>
#include <cstring>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace {
constexpr qsizetype kChunk = 256 * 1024;
constexpr qsizetype kFlushAt = 256 * 1024;

// One bit for each '\n' among 64 bytes.
quint64 lineEnds64(const char *bytes)
{
#if defined(__SSE2__)
    const __m128i nl = _mm_set1_epi8('\n');
    quint64 mask = 0;
    for (int i = 0; i < 4; ++i) {
        const __m128i chunk = _mm_loadu_si128(reinterpret_cast<const __m128i *>(bytes + 16 * i));
        mask |= quint64(quint32(_mm_movemask_epi8(_mm_cmpeq_epi8(chunk, nl)))) << (16 * i);
    }
    return mask;
#else
    quint64 mask = 0;
    for (int i = 0; i < 64; ++i)
        mask |= quint64(bytes[i] == '\n') << i;
    return mask;
#endif
}
}

CQrzTextArchive::CQrzTextArchive(QIODevice *device, Mode mode) : m_device(device), m_mode(mode)
{
    if (mode == Store)
        m_buffer.reserve(kFlushAt + 4096);
}

CQrzTextArchive::~CQrzTextArchive()
{
    if (m_mode == Store && !m_buffer.isEmpty() && m_device)
        m_device->write(m_buffer);
}

void CQrzTextArchive::Fail(Failure failure, const QString &why)
{
    const qint64 where = m_mode == Load ? m_lineNumber + 1 : m_lineNumber;
    QString text = failure == Failure::Device
            ? QStringLiteral("Errore di lettura o scrittura alla riga %1 / Read or write error at line %1").arg(where)
            : QStringLiteral("Riga %1 troppo lunga / Line %1 too long").arg(where);
    if (!why.isEmpty())
        text += QStringLiteral(": ") + why;
    NoteStop(text);
    m_failed = true;
    throw CQrzArchiveException(text, where, __FILE__, __LINE__);
}

void CQrzTextArchive::NoteStop(const QString &why)
{
    if (!m_stopReason.isEmpty())
        return; // the first reason is where it stopped; later ones follow from it
    m_stopReason = why;
    m_stopLine = m_mode == Load ? m_lineNumber + 1 : m_lineNumber;
}

// Moves the unread bytes to the front and reads more behind them. The buffer
// grows only when one line nearly fills it, never per read: the part of a
// line left at a fill's end once doubled it at the second fill, and in a
// fresh process every page of the new half costs a page fault.
bool CQrzTextArchive::Fill()
{
    if (m_eof || !m_device)
        return false;
    const qsizetype pending = m_end - m_pos;
    m_endsAt = -1; // the bytes move
    if (m_pos > 0) {
        if (pending)
            std::memmove(m_buffer.data(), m_buffer.constData() + m_pos, size_t(pending));
        m_pos = 0;
        m_end = pending;
    }
    if (m_buffer.size() - m_end < kChunk / 4) {
        m_buffer.resize(std::max(m_buffer.size() * 2, m_end + kChunk));
        VFreshPages::Populate(m_buffer.constData() + m_end, size_t(m_buffer.size() - m_end));
    }
    const qint64 got = m_device->read(m_buffer.data() + m_end, m_buffer.size() - m_end);
    if (got < 0) {
        m_eof = true;
        Fail(Failure::Device, m_device->errorString());
    }
    m_end += got;
    if (got == 0)
        m_eof = true;
    return got > 0;
}

qint64 CQrzTextArchive::Offset() const
{
    return (m_device ? m_device->pos() : 0) - (m_end - m_pos);
}

qsizetype CQrzTextArchive::FindLineEnd(qsizetype from, qsizetype end)
{
    const char *base = m_buffer.constData();
    while (from < end) {
        if (m_endsAt >= 0 && from >= m_endsAt && from < m_endsAt + 64) {
            if (const quint64 bits = m_ends >> (from - m_endsAt))
                return from + std::countr_zero(bits); // within the bytes the bits were taken of
            from = m_endsAt + 64;
        } else if (end - from >= 64) {
            m_endsAt = from;
            m_ends = lineEnds64(base + from);
        } else {
            const void *nl = std::memchr(base + from, '\n', size_t(end - from));
            return nl ? static_cast<const char *>(nl) - base : -1;
        }
    }
    return -1;
}

bool CQrzTextArchive::ReadBytesFrom(QByteArrayView &line)
{
    Q_ASSERT(m_mode == Load);
    qsizetype searched = m_pos;
    for (;;) {
        const char *base = m_buffer.constData();
        qsizetype end = FindLineEnd(searched, m_end);
        qsizetype next;
        if (end >= 0) {
            next = end + 1;
        } else {
            const qsizetype pending = m_end - m_pos;
            if (pending > m_maxLine)
                Fail(Failure::LongLine);
            if (Fill()) {
                searched = m_pos + pending;
                continue;
            }
            if (pending == 0)
                return false;
            base = m_buffer.constData(); // Fill may have moved the buffer
            end = m_end; // last line without an ending
            next = end;
        }
        if (end - m_pos > m_maxLine)
            Fail(Failure::LongLine);
        qsizetype stop = end;
        if (stop > m_pos && base[stop - 1] == '\r')
            --stop;
        line = QByteArrayView(base + m_pos, stop - m_pos);
        m_pos = next;
        ++m_lineNumber;
        return true;
    }
}

bool CQrzTextArchive::ReadString(QString &line)
{
    QByteArrayView bytes;
    if (!ReadBytes(bytes))
        return false;
    // Names, units, codes and markers repeat from element to element: those
    // go through the pool, so that each is kept once however many records
    // hold it. An empty line stays the empty (not null) text it always was.
    const qsizetype size = bytes.size();
    if (size == 0 || size > QrzStringPool::kMaxLength) {
        VWin1252::Decode(bytes.data(), size, line);
    } else {
        Pool().AssignWin1252(bytes.data(), size, line);
    }
    return true;
}

bool CQrzTextArchive::ReadString(CQrzSharedText &line)
{
    QByteArrayView bytes;
    if (!ReadBytes(bytes))
        return false;
    Pool().AssignWin1252(bytes.data(), bytes.size(), line);
    return true;
}

QrzStringPool &CQrzTextArchive::Pool()
{
    if (!m_pool)
        m_pool = std::make_unique<QrzStringPool>();
    return *m_pool;
}

QrzValueArena &CQrzTextArchive::ValueArena()
{
    if (!m_values)
        m_values = std::make_unique<QrzValueArena>();
    return *m_values;
}

void CQrzTextArchive::WriteBytes(QByteArrayView bytes)
{
    Q_ASSERT(m_mode == Store);
    m_lineNumber += std::count(bytes.begin(), bytes.end(), '\n');
    // A block as large as a flush goes to the device as it is, after what
    // waits: copied, it would outgrow the buffer's room and touch fresh pages.
    if (bytes.size() >= kFlushAt / 4) {
        Flush();
        WriteToDevice(bytes);
        return;
    }
    m_buffer.append(bytes);
    if (m_buffer.size() >= kFlushAt)
        Flush();
}

void CQrzTextArchive::WriteToDevice(QByteArrayView bytes)
{
    // A file's write that stops short (a full disk, a file-size limit) is
    // taken by Qt as a shorter write and leaves no error in the device: the
    // system's reason is the one its last write left.
    errno = 0;
    const qint64 wrote = m_device ? m_device->write(bytes.data(), bytes.size()) : -1;
    if (wrote != bytes.size()) {
        const int error = errno;
        Fail(Failure::Device, error ? QString::fromLocal8Bit(std::strerror(error))
                                    : m_device ? m_device->errorString() : QString());
    }
}

void CQrzTextArchive::WriteString(QStringView text)
{
    Q_ASSERT(m_mode == Store);
    VWin1252::Append(text, m_buffer);
    for (const QChar c : text)
        if (c == u'\n')
            ++m_lineNumber;
    if (m_buffer.size() >= kFlushAt)
        Flush();
}

void CQrzTextArchive::Flush()
{
    if (m_mode != Store || m_buffer.isEmpty())
        return;
    // Emptied whatever the write gives; keeps the capacity for the next lines.
    const auto emptied = qScopeGuard([this] { m_buffer.resize(0); });
    WriteToDevice(m_buffer);
}

bool CQrzTextArchive::SaveFile(const QString &path, const std::function<bool(CQrzTextArchive &)> &write,
                               QString *error)
{
    return VSaveFile::Write(
            path,
            [&](QIODevice &device, QString &why) {
                try {
                    CQrzTextArchive ar(&device, Store);
                    const bool ok = write(ar);
                    ar.Flush();
                    if (!ok)
                        why = ar.StopReason();
                    return ok;
                } catch (const CQrzArchiveException &e) {
                    why = e.message();
                    return false;
                }
            },
            error);
}
