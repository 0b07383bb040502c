#include "VFilterStream_p.h"
#include <QIODevice>
#include <QtEndian>
#include <cmath>
#include <cstring>

namespace {
const QDate s_oleEpoch(1899, 12, 30);

// Windows-1252 at 0x80-0x9F; the other bytes are Latin-1. 0 marks the five
// bytes with no character.
const char16_t s_cp1252High[32] = {
    0x20AC, 0, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0, 0x017D, 0,
    0, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0, 0x017E, 0x0178};

QByteArray toCp1252(const QString &text)
{
    QByteArray out;
    out.reserve(text.size());
    for (const QChar c : text) {
        const char16_t u = c.unicode();
        char b = '?';  // no Windows-1252 form
        if (u < 0x80 || (u >= 0xA0 && u <= 0xFF)) {
            b = char(u);
        } else {
            for (int i = 0; i < 32; ++i)
                if (s_cp1252High[i] == u && u != 0)
                    b = char(0x80 + i);
        }
        out.append(b);
    }
    return out;
}

QString fromCp1252(const QByteArray &bytes)
{
    QString out;
    out.reserve(bytes.size());
    for (const char ch : bytes) {
        const auto b = quint8(ch);
        const char16_t u = (b >= 0x80 && b < 0xA0 && s_cp1252High[b - 0x80]) ? s_cp1252High[b - 0x80] : char16_t(b);
        out.append(QChar(u));
    }
    return out;
}

void writeRaw(VFilterArchive &ar, const void *data, int size)
{
    if (ar.writeRawData(static_cast<const char *>(data), size) != size)
        V_THROW(VException, QStringLiteral("Scrittura del filtro non riuscita / Filter could not be written"));
}

void readRaw(VFilterArchive &ar, void *data, int size)
{
    if (ar.readRawData(static_cast<char *>(data), size) != size)
        V_THROW(VException, QStringLiteral("Dati del filtro incompleti / Filter data cut short"));
}

template <typename T> void writeLE(VFilterArchive &ar, T v)
{
    const T le = qToLittleEndian(v);
    writeRaw(ar, &le, int(sizeof le));
}

template <typename T> T readLE(VFilterArchive &ar)
{
    T le{};
    readRaw(ar, &le, int(sizeof le));
    return qFromLittleEndian(le);
}
} // namespace

void VFilterWriteByte(VFilterArchive &ar, quint8 v)
{
    writeRaw(ar, &v, 1);
}

void VFilterWriteInt(VFilterArchive &ar, qint32 v)
{
    writeLE(ar, v);
}

void VFilterWriteDouble(VFilterArchive &ar, double v)
{
    quint64 bits;
    std::memcpy(&bits, &v, sizeof bits);
    writeLE(ar, bits);
}

void VFilterWriteTime(VFilterArchive &ar, qint64 v)
{
    writeLE(ar, v);
}

void VFilterWriteString(VFilterArchive &ar, const QString &v)
{
    const QByteArray bytes = toCp1252(v);
    const auto n = quint32(bytes.size());
    if (n < 0xFF) {
        VFilterWriteByte(ar, quint8(n));
    } else {
        VFilterWriteByte(ar, 0xFF);
        if (n < 0xFFFE) {
            writeLE(ar, quint16(n));
        } else {
            writeLE(ar, quint16(0xFFFF));
            writeLE(ar, n);
        }
    }
    writeRaw(ar, bytes.constData(), int(bytes.size()));
}

quint8 VFilterReadByte(VFilterArchive &ar)
{
    quint8 v = 0;
    readRaw(ar, &v, 1);
    return v;
}

qint32 VFilterReadInt(VFilterArchive &ar)
{
    return readLE<qint32>(ar);
}

double VFilterReadDouble(VFilterArchive &ar)
{
    const quint64 bits = readLE<quint64>(ar);
    double v;
    std::memcpy(&v, &bits, sizeof v);
    return v;
}

qint64 VFilterReadTime(VFilterArchive &ar)
{
    return readLE<qint64>(ar);
}

QString VFilterReadString(VFilterArchive &ar)
{
    quint32 n = VFilterReadByte(ar);
    if (n == 0xFF) {
        n = readLE<quint16>(ar);
        if (n == 0xFFFF)
            n = readLE<quint32>(ar);
    }
    // The length comes from outside: read in pieces, never trusting it for memory.
    QByteArray bytes;
    while (n > 0) {
        const int piece = int(std::min<quint32>(n, 65536));
        const qsizetype at = bytes.size();
        bytes.resize(at + piece);
        readRaw(ar, bytes.data() + at, piece);
        n -= quint32(piece);
    }
    return fromCp1252(bytes);
}

bool VFilterIsLoading(const VFilterArchive &ar)
{
    return ar.device() && !(ar.device()->openMode() & QIODevice::WriteOnly);
}

void VFilterWriteOleDate(VFilterArchive &ar, const QDateTime &date)
{
    if (!date.isValid()) {
        VFilterWriteInt(ar, 2);
        VFilterWriteDouble(ar, 0);
        return;
    }
    const QDateTime local = date.toLocalTime();
    const double days = double(s_oleEpoch.daysTo(local.date())) + local.time().msecsSinceStartOfDay() / 86400000.0;
    VFilterWriteInt(ar, 0);
    VFilterWriteDouble(ar, days);
}

QDateTime VFilterReadOleDate(VFilterArchive &ar)
{
    const qint32 status = VFilterReadInt(ar);
    const double days = VFilterReadDouble(ar);
    if (status != 0 || !std::isfinite(days) || std::fabs(days) > 3e6)
        return {};
    // Wall-clock time of the day, so that a day of a clock change keeps it.
    qint64 whole = qint64(std::floor(days));
    qint64 msecs = std::llround((days - double(whole)) * 86400000.0);
    if (msecs >= 86400000) {
        ++whole;
        msecs -= 86400000;
    }
    return QDateTime(s_oleEpoch.addDays(whole), QTime::fromMSecsSinceStartOfDay(int(msecs)));
}

void VFilterWriteIdSet(VFilterArchive &ar, const QList<qint32> &ids)
{
    VFilterWriteInt(ar, qint32(ids.size()));
    for (qint32 id : ids)
        VFilterWriteInt(ar, id);
}

QList<qint32> VFilterReadIdSet(VFilterArchive &ar)
{
    const qint32 count = VFilterReadInt(ar);
    if (count < 0)
        V_THROW(VException, QStringLiteral("Insieme di identificativi non valido / Invalid id set"));
    QList<qint32> ids;
    // The count comes from outside: grow as ids arrive, never trust it for memory.
    for (qint32 i = 0; i < count; ++i)
        ids.append(VFilterReadInt(ar));
    return ids;
}

void VFilterReportError(const VException &e)
{
    qWarning("%s", qPrintable(e.fullMessage()));
}
