/*
 * Tests rows against a date choice in two ways that follow the same rules for the three types:
 * Select judges one value in memory, and SQLQuery builds a condition for the database. The seconds
 * and column overloads of Select turn their input into a QDateTime and hand it to the first one.
 * SQLQuery gives VdbSQL as the date writer to the free function VFilterDateRangeSql, which
 * composes the text. The stream operators save and restore the four fields of the criteria, so a
 * change to a field's meaning affects all three paths.
 */
#include "VFilterDateRangeData.h"
#include "VdbDateColumn.h"
#include "VFilterStream_p.h"
#include "VFilterDateRangeSql_p.h"
#include "VFilterFormats_p.h"
#include "VdbSQL.h"

VFilterDateRangeData::VFilterDateRangeData() = default;
VFilterDateRangeData::~VFilterDateRangeData() = default;

void VFilterDateRangeData::Reset()
{
    // The dates themselves stay; only their use is dropped.
    m_bApplied = 0;
    m_dtFrom = QDateTime();
    m_dtTo = QDateTime();
    m_nType = Day;
}

int VFilterDateRangeData::IsApplied() const
{
    return m_bApplied;
}

// Only a range looks at the second date. With type Day or Year, an invalid from and a valid to
// still count as no value.
bool VFilterDateRangeData::IsNoValue() const
{
    return !m_dtFrom.isValid() && (m_nType != Range || !m_dtTo.isValid());
}

// The return value tells whether the criteria judged the row, and match carries the verdict. When
// Takes declines, the method returns 0 without looking at the date.
int VFilterDateRangeData::Select(int &match, const QDateTime &value) const
{
    if (!Takes(match))
        return 0;
    if (IsNoValue()) {
        match = value.isValid() ? 0 : 1;
        return 1;
    }
    // A bound is given from here on, so a row without a date is judged and does not match, even in
    // a range with an open end.
    if (!value.isValid()) {
        match = 0;
        return 1;
    }
    switch (m_nType) {
    case Day:
        match = VFilterCompareDate(value, m_dtFrom) == 0 ? 1 : 0;
        break;
    case Range: {
        QDateTime from = m_dtFrom;
        QDateTime to = m_dtTo;
        // Only the local copies are swapped; the stored bounds keep their order. From 10 March to
        // 5 March is tested as 5 to 10 March, so a row of 7 March matches.
        if (from.isValid() && to.isValid() && VFilterCompareDate(from, to) > 0)
            std::swap(from, to);  // bounds given in reverse order
        // An open end makes its half of the test true, leaving the decision to the other bound.
        const bool aboveFrom = !from.isValid() || VFilterCompareDate(value, from) >= 0;
        const bool belowTo = !to.isValid() || VFilterCompareDate(value, to) <= 0;
        match = aboveFrom && belowTo ? 1 : 0;
        break;
    }
    case Year:
        match = value.date().year() == m_dtFrom.date().year() ? 1 : 0;
        break;
    default:
        match = 0;
        break;
    }
    return 1;
}

int VFilterDateRangeData::Select(int &match, qint64 value, int null) const
{
    return Select(match, (null || value == 0) ? QDateTime() : VFilterTimeToDate(value));
}

QString VFilterDateRangeSql(const VFilterDateRangeData &data, const QString &column,
                            const std::function<QString(const QDateTime &)> &literal)
{
    if (!data.IsApplied())
        return {};
    const QDateTime &from = data.m_dtFrom;
    const QDateTime &to = data.m_dtTo;
    // Same test as IsNoValue, which is private to the class and cannot be called from this free
    // function.
    const bool noValue = !from.isValid() && (data.m_nType != VFilterDateRangeData::Range || !to.isValid());
    if (noValue)
        return column + QLatin1String(" IS NULL");

    // Whole days: from the first instant of the first day to before the first
    // instant of the day after the last, as the row test counts them.
    auto dayStart = [](const QDateTime &d) { return QDateTime(d.date(), QTime(0, 0)); };
    // Adding a day to the date rather than 24 hours to the time keeps the limit at midnight when
    // the clocks change.
    auto nextDay = [](const QDateTime &d) { return QDateTime(d.date().addDays(1), QTime(0, 0)); };
    auto atLeast = [&](const QDateTime &d) { return column + QLatin1String(">=") + literal(dayStart(d)); };
    auto before = [&](const QDateTime &d) { return column + QLatin1String("<") + literal(nextDay(d)); };

    switch (data.m_nType) {
    case VFilterDateRangeData::Day:
        // For 5 March this gives at least 5 March 00:00 and before 6 March 00:00, so a row at
        // 23:59 is included.
        return atLeast(from) + QLatin1String(" AND ") + before(from);
    case VFilterDateRangeData::Range: {
        // In reverse order each bound takes the other's role. From 10 March to 5 March gives
        // before 11 March and at least 5 March.
        const bool swapped = from.isValid() && to.isValid() && from.date() > to.date();
        QString sql;
        if (from.isValid())
            sql = swapped ? before(from) : atLeast(from);
        if (!to.isValid())
            return sql;
        // The text is still empty when only the end is given, and then no AND may precede the
        // condition.
        if (!sql.isEmpty())
            sql += QLatin1String(" AND ");
        return sql + (swapped ? atLeast(to) : before(to));
    }
    case VFilterDateRangeData::Year: {
        // Only the year of from counts: 14 June 2020 gives from 1 January 2020 to before 1 January
        // 2021.
        const int year = from.date().year();
        return column + QLatin1String(">=") + literal(QDateTime(QDate(year, 1, 1), QTime(0, 0))) + QLatin1String(" AND ")
             + column + QLatin1String("<") + literal(QDateTime(QDate(year + 1, 1, 1), QTime(0, 0)));
    }
    default:
        return {};
    }
}

QString VFilterDateRangeData::SQLQuery(VdbDatabase *db, const QString &column) const
{
    return VFilterDateRangeSql(*this, column, [db](const QDateTime &d) { return VdbSQL(db, d, 0, 0); });
}

int VFilterDateRangeData::Select(int &match, VdbDateColumn &column) const
{
    column.Load(1);
    return Select(match, column.GetValue());
}

VArchive &operator<<(VArchive &ar, const VFilterDateRangeData &data)
{
    // The reader consumes this byte first and ignores its value. The order of the fields below
    // must stay the same in both operators.
    ar << quint8(10);
    ar << qint32(data.m_bApplied);
    // Criteria that are not applied end after the flag, so the reader must branch on the same flag
    // to stay in step with the stream.
    if (data.m_bApplied) {
        ar << quint8(data.m_nType);
        VFilterWriteOleDate(ar, data.m_dtFrom);
        VFilterWriteOleDate(ar, data.m_dtTo);
    }
    return ar;
}

VArchive &operator>>(VArchive &ar, VFilterDateRangeData &data)
{
    VFilterGet<quint8>(ar);
    // Fields are read into a copy that is assigned at the end, so a throw halfway leaves data
    // untouched.
    VFilterDateRangeData read = data;  // the type stays when the stream holds no criteria
    read.m_bApplied = VFilterGet<qint32>(ar);
    if (read.m_bApplied) {
        read.m_nType = VFilterGet<quint8>(ar);
        read.m_dtFrom = VFilterReadOleDate(ar);
        read.m_dtTo = VFilterReadOleDate(ar);
    } else {
        read.m_dtFrom = QDateTime();
        read.m_dtTo = QDateTime();
    }
    data = read;
    return ar;
}
