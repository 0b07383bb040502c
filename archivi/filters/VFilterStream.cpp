#include "VFilterStream_p.h"
#include "VWin1252.h"
#include <QIODevice>
#include <QtEndian>
#include <cmath>
#include <cstring>

namespace {
const QDate s_oleEpoch(1899, 12, 30);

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
    const QByteArray bytes = VWin1252::Encode(v);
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
    return VWin1252::Decode(bytes);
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
