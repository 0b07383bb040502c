/*
 * Moves typed values between memory and a QIODevice, one direction per archive, with nested
 * sections that carry their byte count in front. When storing, an open section collects its bytes
 * in memory, and EndSession passes count and body to the section around it, or to the device at
 * the outermost level. When loading, a section is only an end position, and need() checks a
 * request against the innermost one before the device is touched. Sections must be closed
 * innermost first; failures found here leave through fail() as VArchiveException.
 */
#include "VArchive.h"
#include "VWin1252.h"
#include "VfcText_p.h"

#include <QBuffer>
#include <QFileDevice>
#include <QIODevice>
#include <cmath>

namespace {
// Large reads grow the buffer only as the bytes really arrive, so a corrupt
// length cannot make the reader allocate gigabytes.
constexpr qint64 kChunk = 1 << 20;
constexpr qint64 kMsPerDay = 86400000;
const QDate kOleBase(1899, 12, 30);
} // namespace

VArchive::VArchive(QIODevice *device, Mode mode)
    : m_device(device), m_mode(mode)
{
    if (!m_device)
        fail(VArchiveException::BadUse, VfcText(104));
}

// The buffer works on the caller's array itself, not on a copy, so the array must outlive the
// archive.
VArchive::VArchive(QByteArray *bytes, Mode mode)
    : m_ownBuffer(std::make_unique<QBuffer>(bytes)), m_mode(mode)
{
    m_ownBuffer->open(mode == load ? QIODevice::ReadOnly : QIODevice::WriteOnly | QIODevice::Append);
    m_device = m_ownBuffer.get();
}

// Sections left open (by an exception) are dropped: half a section is worse
// than none.
VArchive::~VArchive() = default;

void VArchive::fail(VArchiveException::Cause cause, const QString &message) const
{
    throw VArchiveException(cause, message);
}

void VArchive::requireLoading() const
{
    if (m_mode != load)
        fail(VArchiveException::BadUse, VfcText(104));
}

void VArchive::requireStoring() const
{
    if (m_mode != store)
        fail(VArchiveException::BadUse, VfcText(104));
}

void VArchive::rawWrite(const char *data, qsizetype size)
{
    if (size <= 0)
        return;
    // A partial write counts as a failure too.
    if (m_device->write(data, size) != size)
        fail(VArchiveException::WriteError,
             VfcText(103).arg(m_device->errorString()));
}

void VArchive::Write(const void *data, qsizetype size)
{
    requireStoring();
    // Bytes held back in a section do not move m_pos yet: a 10-byte body adds 14, with its count,
    // when the outermost EndSession writes it.
    if (!m_writeSections.isEmpty()) {
        m_writeSections.last().append(static_cast<const char *>(data), size);
        return;
    }
    rawWrite(static_cast<const char *>(data), size);
    m_pos += size;
}

void VArchive::need(qint64 size)
{
    requireLoading();
    if (size < 0)
        fail(VArchiveException::BadFormat, VfcText(102));
    // The innermost end is enough: ReadSession checks a new section against the one around it
    // first, so an inner end never lies beyond an outer one.
    if (!m_readEnds.isEmpty() && m_pos + size > m_readEnds.last())
        fail(VArchiveException::EndOfFile,
             VfcText(101));
    // A sequential device cannot tell how much is still to come, so there a shortage shows only
    // while reading.
    if (!m_device->isSequential() && size > m_device->bytesAvailable())
        fail(VArchiveException::EndOfFile,
             VfcText(100));
}

void VArchive::Read(void *data, qsizetype size)
{
    need(size);
    char *out = static_cast<char *>(data);
    qint64 done = 0;
    while (done < size) {
        const qint64 n = m_device->read(out + done, size - done);
        // Zero bytes may mean that data is still on its way, so wait up to 30 seconds for more; a
        // negative result fails at once.
        if (n <= 0 && !(n == 0 && m_device->waitForReadyRead(30000)))
            fail(VArchiveException::EndOfFile, VfcText(100));
        done += qMax<qint64>(n, 0);
    }
    m_pos += size;
}

QByteArray VArchive::ReadBytes(qint64 size)
{
    need(size);
    QByteArray out;
    out.reserve(qMin(size, kChunk));
    // For 2.5 MiB the buffer grows by 1, 1 and 0.5 MiB. Read moves m_pos for each part, so it is
    // not moved here.
    while (out.size() < size) {
        const qint64 part = qMin(kChunk, size - out.size());
        const qsizetype at = out.size();
        out.resize(at + part);
        Read(out.data() + at, part);
    }
    return out;
}

VArchive &VArchive::operator>>(bool &v)
{
    qint32 i;
    readRaw(i);
    v = i != 0;
    return *this;
}

void VArchive::WriteStringLength(quint32 length)
{
    // 254 is written as FE, 255 as FF FF 00, and 65534 as FF FF FF FE FF 00 00: it needs the long
    // form because ReadStringLength refuses 0xFFFE in the 16-bit place.
    if (length < 0xFF) {
        *this << quint8(length);
    } else if (length < 0xFFFE) {
        *this << quint8(0xFF) << quint16(length);
    } else {
        *this << quint8(0xFF) << quint16(0xFFFF) << length;
    }
}

quint32 VArchive::ReadStringLength()
{
    quint8 b;
    *this >> b;
    if (b < 0xFF)
        return b;
    quint16 w;
    *this >> w;
    if (w < 0xFFFE)
        return w;
    // 0xFFFE marks a wide-character string, a form this system never writes.
    if (w == 0xFFFE)
        fail(VArchiveException::BadFormat, VfcText(102));
    quint32 l;
    *this >> l;
    return l;
}

void VArchive::WriteString(const QString &text)
{
    const QByteArray bytes = VWin1252::Encode(text);
    WriteStringLength(quint32(bytes.size()));
    Write(bytes);
}

QString VArchive::ReadString()
{
    const quint32 length = ReadStringLength();
    return VWin1252::Decode(ReadBytes(length));
}

void VArchive::WriteTime(const QDateTime &time)
{
    *this << qint64(time.isValid() ? time.toSecsSinceEpoch() : 0);
}

QDateTime VArchive::ReadTime()
{
    qint64 secs;
    *this >> secs;
    return QDateTime::fromSecsSinceEpoch(secs);
}

double VArchive::ToOleDays(const QDateTime &local)
{
    const QDateTime t = local.toLocalTime();
    const qint64 days = kOleBase.daysTo(t.date());
    const double frac = double(t.time().msecsSinceStartOfDay()) / kMsPerDay;
    // Before the base the whole part counts backwards and the fraction still
    // adds time of day: -1.25 is 1899-12-29 06:00.
    return days >= 0 ? double(days) + frac : double(days) - frac;
}

QDateTime VArchive::FromOleDays(double value)
{
    // The range test also keeps the conversion to qint64 below defined, which it would not be for
    // a NaN or a huge value.
    if (!std::isfinite(value) || std::fabs(value) > 3.0e6)
        return {};
    double whole;
    // modf cuts towards zero and gives the fraction the value's sign: -1.25 splits into day -1 and
    // 0.25, which is 06:00 on 1899-12-29.
    const double frac = std::fabs(std::modf(value, &whole));
    qint64 days = qint64(whole);
    qint64 ms = qint64(std::llround(frac * kMsPerDay));
    // Rounding can reach a full day, which QTime cannot hold: 1.9999999999 rounds to 86400000 ms
    // and becomes midnight of day 2.
    if (ms >= kMsPerDay) {
        ms -= kMsPerDay;
        days += value >= 0 ? 1 : -1;
    }
    return QDateTime(kOleBase.addDays(days), QTime::fromMSecsSinceStartOfDay(int(ms)));
}

void VArchive::WriteOleDate(const OleDate &date)
{
    // The double is written whatever the status, as 0 when there is no date, so the record keeps
    // its 12 bytes.
    OleDate::Status status = date.status;
    double days = 0;
    if (status == OleDate::Valid) {
        if (date.value.isValid())
            days = ToOleDays(date.value);
        else
            status = OleDate::Invalid;
    }
    *this << qint32(status) << days;
}

VArchive::OleDate VArchive::ReadOleDate()
{
    qint32 status;
    double days;
    *this >> status >> days;
    OleDate d;
    switch (status) {
    case OleDate::Valid:
        d.value = FromOleDays(days);
        // A day count that FromOleDays refuses makes the date invalid, while an unknown status
        // throws.
        d.status = d.value.isValid() ? OleDate::Valid : OleDate::Invalid;
        break;
    case OleDate::Invalid:
        d.status = OleDate::Invalid;
        break;
    case OleDate::Null:
        d.status = OleDate::Null;
        break;
    default:
        fail(VArchiveException::BadFormat, VfcText(102));
    }
    return d;
}

void VArchive::BeginSession()
{
    requireStoring();
    m_writeSections.append(QByteArray());
}

quint32 VArchive::ReadSession()
{
    quint32 size;
    *this >> size;
    need(size);
    m_readEnds.append(m_pos + size);
    return size;
}

void VArchive::skip(qint64 size)
{
    need(size);
    qint64 done = 0;
    while (done < size) {
        const qint64 n = m_device->skip(size - done);
        if (n <= 0 && !(n == 0 && m_device->waitForReadyRead(30000)))
            fail(VArchiveException::EndOfFile, VfcText(100));
        done += qMax<qint64>(n, 0);
    }
    m_pos += size;
}

void VArchive::SkipSession()
{
    quint32 size;
    *this >> size;
    skip(size);
}

void VArchive::EndSession()
{
    if (m_mode == store) {
        if (m_writeSections.isEmpty())
            fail(VArchiveException::BadUse, VfcText(104));
        // Taken off the list first, so that the writes below reach the enclosing section or the
        // device and not this section itself.
        const QByteArray body = m_writeSections.takeLast();
        if (quint64(body.size()) > 0xFFFFFFFFu)
            fail(VArchiveException::BadUse, VfcText(104));
        *this << quint32(body.size());
        Write(body);
        return;
    }
    if (m_readEnds.isEmpty())
        fail(VArchiveException::BadUse, VfcText(104));
    // Never negative, since need() lets no read pass the end: with 12 of 20 bytes read, 8 are
    // skipped.
    const qint64 rest = m_readEnds.last() - m_pos;
    m_readEnds.removeLast();
    // The outer section (if any) is still in force while skipping.
    skip(rest);
}

int VArchive::SessionDepth() const
{
    return int(m_mode == store ? m_writeSections.size() : m_readEnds.size());
}

void VArchive::Flush()
{
    if (auto *file = qobject_cast<QFileDevice *>(m_device); file && m_mode == store)
        file->flush();
}
