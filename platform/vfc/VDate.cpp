/*
 * Formats and reads dates by patterns, with Italian month names. Both directions walk the pattern
 * by runs of one character: formatting appends each field to a string, while reading fills a
 * TypedDate that becomes a date only after the whole text has been consumed. The reading helpers
 * share one text position and move it past what they took. Ranges are left to QDate and QTime at
 * the end, so a field reader accepts a month 13.
 */
#include "VDate.h"
#include "VfcText_p.h"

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

// What a typed date says; -1 where the pattern has no such field.
struct TypedDate {
    // yearDigits is kept because the value alone cannot tell a typed 85 from 0085. The time fields
    // start at 0, which makes an omitted time midnight.
    int day = -1, month = -1, year = -1, yearDigits = 0;
    int hour = 0, minute = 0, second = 0;
};

void skipBlanks(const QString &t, int &pos)
{
    while (pos < t.size() && t.at(pos).isSpace())
        ++pos;
}

// One to maxDigits digits at pos.
bool readNumber(const QString &t, int &pos, int maxDigits, int &value, int *digits = nullptr)
{
    skipBlanks(t, pos);
    int n = 0, v = 0;
    // Stopping at maxDigits lets fields stand without separators: 3112 read with a limit of 2
    // gives 31 and leaves 12 for the next field.
    while (n < maxDigits && pos < t.size() && t.at(pos) >= u'0' && t.at(pos) <= u'9') {
        v = v * 10 + (t.at(pos).unicode() - u'0');
        ++pos;
        ++n;
    }
    if (!n)
        return false;
    value = v;
    if (digits)
        *digits = n;
    return true;
}

// An Italian month name, in full or by its first three letters, or a number.
bool readMonth(const QString &t, int &pos, int &month)
{
    skipBlanks(t, pos);
    int end = pos;
    while (end < t.size() && t.at(end).isLetter())
        ++end;
    const QString word = t.mid(pos, end - pos);
    // With no letters at pos a number is taken instead, so MMM and MMMM also accept 12 for
    // December.
    if (word.isEmpty())
        return readNumber(t, pos, 2, month);
    for (int m = 0; m < 12; ++m) {
        if (word.compare(QLatin1String(monthLong[m]), Qt::CaseInsensitive) == 0
            || word.compare(QLatin1String(monthShort[m]), Qt::CaseInsensitive) == 0) {
            month = m + 1;
            pos = end;
            return true;
        }
    }
    return false;
}

bool isTimeField(QChar c) { return c == u'H' || c == u'h' || c == u'm' || c == u's'; }

// True when nothing but time fields and separators is left of the pattern.
bool onlyTimeLeft(const QString &pattern, int pos)
{
    for (; pos < pattern.size(); ++pos) {
        const QChar c = pattern.at(pos);
        if (c == u'g' || c == u'M' || c == u'a')
            return false;
    }
    return true;
}

// Reads the pattern's field (or literal) at i from the text at pos; used is
// how many pattern characters it took.
bool readField(const QString &pattern, int i, const QString &t, int &pos, TypedDate &d, int &used)
{
    const QChar c = pattern.at(i);
    const int run = runLength(pattern, i, c);
    // A run longer than its field is split, the rest being handled on the next call: ggg is read
    // as gg and then g, aaa as aa and a literal a.
    used = std::min(run, 2);
    switch (c.unicode()) {
    case u'g': return readNumber(t, pos, 2, d.day);
    case u'M':
        used = std::min(run, 4);
        return used >= 3 ? readMonth(t, pos, d.month) : readNumber(t, pos, 2, d.month);
    case u'a':
        if (run >= 2) {
            used = run >= 4 ? 4 : 2;
            // Up to four digits are taken for aa as well as aaaa; the count typed, not the
            // pattern, decides whether a century is added.
            return readNumber(t, pos, 4, d.year, &d.yearDigits);
        }
        break;
    case u'H':
    case u'h': return readNumber(t, pos, 2, d.hour);
    case u'm': return readNumber(t, pos, 2, d.minute);
    case u's': return readNumber(t, pos, 2, d.second);
    default: break;
    }
    used = 1;
    skipBlanks(t, pos);
    // Separators stand in for each other, so 31-12-2024 fits gg/MM/aaaa. A letter or digit of the
    // pattern must be met exactly.
    if (pos < t.size() && (t.at(pos) == c || (!c.isLetterOrNumber() && QStringView(u"/-.:").contains(t.at(pos))))) {
        ++pos;
        return true;
    }
    return c.isSpace(); // a blank of the pattern may be left out
}

QDate dateOf(const TypedDate &d, bool hasDateFields)
{
    if (!hasDateFields)
        return QDate(1899, 12, 30);
    int year = d.year < 0 ? QDate::currentDate().year() : d.year;
    // Typed 24 becomes 2024 and 85 becomes 1985, while 0085 has four digits and stays the year 85.
    // A year missing from the pattern is already the current one and skips this.
    if (d.year >= 0 && d.yearDigits <= 2)
        year += year < 30 ? 2000 : 1900;
    return QDate(year, d.month < 0 ? 1 : d.month, d.day < 0 ? 1 : d.day);
}

} // namespace

int VDate(const QString &text, const QString &pattern, QDateTime &value)
{
    const QString t = text.trimmed();
    if (t.isEmpty())
        return 0;
    TypedDate d;
    int pos = 0;
    bool hasDateFields = false;
    for (int i = 0; i < pattern.size();) {
        const QChar c = pattern.at(i);
        // A single a is a literal, so it takes two or more to count as a year.
        hasDateFields = hasDateFields || c == u'g' || c == u'M' || (c == u'a' && runLength(pattern, i, c) >= 2);
        // For gg/MM/aaaa HH:mm the text 31/12/2024 ends at the pattern's blank with only time
        // fields left, giving 0:00; 31/12/2024 18 ends at the colon and gives 18:00.
        if (pos >= t.size() && (isTimeField(c) || !c.isLetter()) && onlyTimeLeft(pattern, i))
            break; // the time left out
        int used = 1;
        if (!readField(pattern, i, t, pos, d, used))
            return 0;
        i += used;
    }
    skipBlanks(t, pos);
    // Text left over after the pattern refuses the whole input.
    if (pos < t.size())
        return 0;
    const QDate date = dateOf(d, hasDateFields);
    const QTime time(d.hour, d.minute, d.second);
    // 31/02/2024 or 25:00 gets this far as plain numbers and is refused here, before value is
    // assigned.
    if (!date.isValid() || !time.isValid())
        return 0;
    value = QDateTime(date, time, Qt::LocalTime);
    return 1;
}

QString VDateMessage(const QString &pattern)
{
    // Day 31 cannot be taken for a month, so the example shows the order of the fields: 31/12/2024
    // in the short pattern.
    const QDateTime example(QDate(2024, 12, 31), QTime(18, 30), Qt::LocalTime);
    return VfcText(201).arg(VDate(example, pattern.isEmpty() ? VDateShort() : pattern));
}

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
        // Runs are split as in reading: MMMMM on 31 December gives dicembre followed by 12.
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
                // Keeps the last two digits: 2024 gives 24 and 2005 gives 05.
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
        // Each case sets used to at least 1; a new one must do the same or the loop never ends.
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
    // Both times are brought to the local zone first, since the day depends on it: 23:30 UTC is
    // already the next day one hour further east.
    const QDate da = a.toLocalTime().date();
    const QDate db = b.toLocalTime().date();
    return da < db ? -1 : (db < da ? 1 : 0);
}

QDateTime VDateConvert(qint64 time, int flag)
{
    QDateTime local = QDateTime::fromSecsSinceEpoch(time, Qt::LocalTime);
    // Midnight is that of the local day, so converting the result back gives that midnight's
    // seconds, not the original time.
    if (flag)
        local = QDateTime(local.date(), QTime(0, 0), Qt::LocalTime);
    return local;
}

qint64 VDateConvert(const QDateTime &time)
{
    return time.toSecsSinceEpoch();
}
