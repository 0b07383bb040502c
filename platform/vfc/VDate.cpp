#include "VDate.h"

namespace {

const char *const monthLong[] = {"gennaio", "febbraio", "marzo", "aprile", "maggio", "giugno", "luglio",
                                 "agosto", "settembre", "ottobre", "novembre", "dicembre"};
const char *const monthShort[] = {"gen", "feb", "mar", "apr", "mag", "giu",
                                  "lug", "ago", "set", "ott", "nov", "dic"};

QString twoDigits(int v)
{
    return QStringLiteral("%1").arg(v, 2, 10, QLatin1Char('0'));
}

// Length of the run of c at pos.
int runLength(const QString &s, int pos, QChar c)
{
    int n = 0;
    while (pos + n < s.size() && s.at(pos + n) == c)
        ++n;
    return n;
}

} // namespace

int VDate(const QDateTime &time, const QString &pattern, QString &result)
{
    result.clear();
    if (!time.isValid())
        return 0;
    const QDate d = time.date();
    const QTime t = time.time();
    QString out;
    int i = 0;
    const int n = int(pattern.size());
    while (i < n) {
        const QChar c = pattern.at(i);
        const int run = runLength(pattern, i, c);
        int used = 0;
        switch (c.unicode()) {
        case u'g':
            used = std::min(run, 2);
            out += used == 2 ? twoDigits(d.day()) : QString::number(d.day());
            break;
        case u'M':
            used = std::min(run, 4);
            if (used == 4)
                out += QLatin1String(monthLong[d.month() - 1]);
            else if (used == 3)
                out += QLatin1String(monthShort[d.month() - 1]);
            else
                out += used == 2 ? twoDigits(d.month()) : QString::number(d.month());
            break;
        case u'a':
            if (run >= 4) {
                used = 4;
                out += QStringLiteral("%1").arg(d.year(), 4, 10, QLatin1Char('0'));
            } else if (run >= 2) {
                used = 2;
                out += twoDigits(d.year() % 100);
            } else {
                used = 1;
                out += c;
            }
            break;
        case u'H':
        case u'h':
            used = std::min(run, 2);
            out += used == 2 ? twoDigits(t.hour()) : QString::number(t.hour());
            break;
        case u'm':
            used = std::min(run, 2);
            out += used == 2 ? twoDigits(t.minute()) : QString::number(t.minute());
            break;
        case u's':
            used = std::min(run, 2);
            out += used == 2 ? twoDigits(t.second()) : QString::number(t.second());
            break;
        default:
            used = 1;
            out += c;
            break;
        }
        i += used;
    }
    result = out;
    return 1;
}

QString VDate(const QDateTime &time, const QString &pattern)
{
    QString result;
    VDate(time, pattern, result);
    return result;
}

QString VDateShort(int)
{
    return QStringLiteral("gg/MM/aaaa");
}

QString VDateLong(int)
{
    return QStringLiteral("g MMMM aaaa");
}

int VDateCompareDate(const QDateTime &a, const QDateTime &b)
{
    const QDate da = a.toLocalTime().date();
    const QDate db = b.toLocalTime().date();
    return da < db ? -1 : (db < da ? 1 : 0);
}

QDateTime VDateConvert(qint64 time, int flag)
{
    QDateTime local = QDateTime::fromSecsSinceEpoch(time, Qt::LocalTime);
    if (flag)
        local = QDateTime(local.date(), QTime(0, 0), Qt::LocalTime);
    return local;
}

qint64 VDateConvert(const QDateTime &time)
{
    return time.toSecsSinceEpoch();
}
