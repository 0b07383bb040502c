/*
 * Checks the row tests of the filter data classes without a user interface. Each Select takes a
 * match flag by reference, may lower it to 0, and returns whether the criteria took part, so
 * several filters can be chained on one flag. The rowTest helper folds flag and return value into
 * one number, which the tables of rows and expected results compare against. The same rules are
 * then tried through the overloads for plain values, values with a null flag, and database
 * columns.
 */
#include "vtest.h"
#include "VFilterBoolData.h"
#include "VFilterBoolSimpleData.h"
#include "VFilterDBRadioData.h"
#include "VFilterDateData.h"
#include "VFilterDateRangeData.h"
#include "VFilterDateYearData.h"
#include "VFilterNumberData.h"
#include "VFilterNumberLongData.h"
#include "VFilterNumberLongRangeData.h"
#include "VFilterNumberRangeData.h"
#include "VFilterTextData.h"
#include "VFilterTreeData.h"
#include "VdbBoolColumn.h"
#include "VdbDateColumn.h"
#include "VdbDoubleColumn.h"
#include "VdbLongBinaryColumn.h"
#include "VdbLongColumn.h"
#include "VdbTextColumn.h"
#include <QtTest>

namespace {
// Built in local time, the QDateTime default, so the day and year edges tested below are those of
// the machine's time zone.
QDateTime at(int y, int m, int d, int h = 0, int min = 0)
{
    return QDateTime(QDate(y, m, d), QTime(h, min));
}
// The same moment as at() gives, in seconds since the epoch, for the overloads that take a number.
// Both helpers must use one time zone or the two kinds of overload would be tested on different
// days.
qint64 secs(int y, int m, int d, int h = 0, int min = 0)
{
    return at(y, m, d, h, min).toSecsSinceEpoch();
}
// Runs one row test from match 1: the returned flag, or -1 when the criteria
// did not take part.
template <typename Fn> int rowTest(Fn select)
{
    // The flag must start at 1. From 0 a Select returns 0 at once, and the result would read as
    // "did not take part".
    int match = 1;
    const int took = select(match);
    // Three outcomes: 1 the row passes, 0 the row fails, -1 the criteria were not applied.
    // Returning the flag alone would hide the last case, since an unapplied filter also leaves it
    // at 1.
    return took ? match : -1;
}
} // namespace

class tst_VFilterSelect : public QObject {
    Q_OBJECT
private slots:
    // Criteria that are not applied, or a flag already 0, leave the flag and
    // return 0: the chain of filters on one flag depends on it.
    void conventionHolds()
    {
        // Freshly built criteria are not applied, which the first round of calls relies on.
        VFilterTreeData tree;
        VFilterTextData text;
        VFilterNumberRangeData range;
        VFilterDateRangeData dates;
        VFilterBoolData yesNo;
        VFilterDBRadioData radio;
        int match = 1;
        QCOMPARE(tree.Select(match, 5), 0);
        QCOMPARE(text.Select(match, QStringLiteral("x")), 0);
        QCOMPARE(range.Select(match, 1.0, 0), 0);
        QCOMPARE(dates.Select(match, at(2011, 3, 10)), 0);
        QCOMPARE(yesNo.Select(match, 1), 0);
        QCOMPARE(radio.Select(match, 3), 0);
        QCOMPARE(match, 1);

        // The tree has no applied flag to set here: choosing an id applies it, and the same goes
        // for the radio's id.
        tree.Set(5);
        text.SetApplied(1);
        range.m_bApplied = 1;
        dates.m_bApplied = 1;
        yesNo.m_bApplied = 1;
        radio.m_nId = 3;
        match = 0;
        // Id 5 is chosen and would pass, yet the call returns 0 because the flag is already 0. A
        // row that has failed cannot be brought back by a later filter.
        QCOMPARE(tree.Select(match, 5), 0);
        QCOMPARE(text.Select(match, QString()), 0);
        QCOMPARE(range.Select(match, 0, 1), 0);
        QCOMPARE(dates.Select(match, QDateTime()), 0);
        QCOMPARE(yesNo.Select(match, 0), 0);
        QCOMPARE(radio.Select(match, 3), 0);
        QCOMPARE(match, 0);

        // A chain: the second filter fails the row, the third does not run.
        match = 1;
        QCOMPARE(tree.Select(match, 5), 1);
        // The return value 1 means "took part", not "passed": 4 is not the chosen 3, so it is the
        // flag that drops to 0.
        QCOMPARE(radio.Select(match, 4), 1);
        QCOMPARE(yesNo.Select(match, 0), 0);
        QCOMPARE(match, 0);
    }

    void tree_data()
    {
        QTest::addColumn<QList<qint32>>("chosen");
        QTest::addColumn<QList<qint32>>("row");
        // Picks the overload: -1 tests a single id, 1 asks for all ids of the row to be chosen, 0
        // for at least one.
        QTest::addColumn<int>("all");
        QTest::addColumn<int>("expected");
        const QList<qint32> set{1, 5, 9};
        QTest::newRow("one id in") << set << QList<qint32>{5} << -1 << 1;
        QTest::newRow("one id out") << set << QList<qint32>{4} << -1 << 0;
        // Id 0 gets no special treatment and fails unless it was chosen itself.
        QTest::newRow("id 0 not chosen") << set << QList<qint32>{0} << -1 << 0;
        // An empty choice means the filter is not applied, hence -1 and not 0.
        QTest::newRow("nothing chosen") << QList<qint32>{} << QList<qint32>{5} << -1 << -1;
        QTest::newRow("all, every id in") << set << QList<qint32>{1, 9} << 1 << 1;
        QTest::newRow("all, one missing") << set << QList<qint32>{1, 2, 9} << 1 << 0;
        // With no ids in the row nothing is missing, so "all" passes. "Any" finds no hit and
        // fails, as the last row shows.
        QTest::newRow("all, no ids") << set << QList<qint32>{} << 1 << 1;
        QTest::newRow("any, one in") << set << QList<qint32>{2, 9} << 0 << 1;
        QTest::newRow("any, none in") << set << QList<qint32>{2, 3} << 0 << 0;
        QTest::newRow("any, no ids") << set << QList<qint32>{} << 0 << 0;
    }
    void tree()
    {
        QFETCH(QList<qint32>, chosen);
        QFETCH(QList<qint32>, row);
        QFETCH(int, all);
        QFETCH(int, expected);
        VFilterTreeData data;
        for (qint32 id : chosen)
            data.Set(id);
        // The single-id form reads row.first(), so a table row with -1 must hold at least one id.
        if (all < 0)
            QCOMPARE(rowTest([&](int &m) { return data.Select(m, row.first()); }), expected);
        else
            QCOMPARE(rowTest([&](int &m) { return data.Select(m, row, all); }), expected);
        // The year criteria test a date's year as an id.
        VFilterDateYearData years;
        years.Set(2011);
        // The last minute of 2011 still belongs to 2011, and the first moment of 2012 does not.
        QCOMPARE(rowTest([&](int &m) { return years.Select(m, secs(2011, 12, 31, 23, 59), 0); }), 1);
        QCOMPARE(rowTest([&](int &m) { return years.Select(m, secs(2012, 1, 1), 0); }), 0);
        // With the null flag set the date handed in is ignored, so a day in 2011 fails although
        // 2011 is chosen.
        QCOMPARE(rowTest([&](int &m) { return years.Select(m, secs(2011, 5, 5), 1); }), 0);
        // Id 0 stands for "no date". Once it is chosen, date 0 passes even with its null flag
        // clear.
        years.Set(0);
        QCOMPARE(rowTest([&](int &m) { return years.Select(m, 0, 0); }), 1);
    }

    void text_data()
    {
        QTest::addColumn<int>("applied");
        // Qt Test turns string literals streamed into a row into QString, so the column has to be
        // declared as QString.
        QTest::addColumn<QString>("search");
        QTest::addColumn<int>("caseFlag");
        QTest::addColumn<QString>("row");
        QTest::addColumn<int>("expected");
        // The byte array overload has its own column because it differs from the plain one when
        // the search is empty.
        QTest::addColumn<int>("expectedRich");
        QTest::newRow("not applied") << 0 << "x" << 0 << "y" << -1 << -1;
        // The words are looked for separately, in any order and inside longer words: "mar" is
        // found in "Mario" and "ROSSI" in "Rossi".
        QTest::newRow("case ignored") << 1 << "ROSSI mar" << 0 << "Mario Rossi" << 1 << 1;
        QTest::newRow("case kept") << 1 << "rossi" << 1 << "Mario Rossi" << 0 << 0;
        QTest::newRow("case kept, match") << 1 << "Rossi" << 1 << "Mario Rossi" << 1 << 1;
        QTest::newRow("empty search, empty row") << 1 << "" << 0 << "" << 1 << 1;
        // An empty search on plain text passes only an empty row, while the byte array form lets
        // this row through.
        QTest::newRow("empty search, text row") << 1 << "" << 0 << "abc" << 0 << 1;
    }
    void text()
    {
        QFETCH(int, applied);
        QFETCH(QString, search);
        QFETCH(int, caseFlag);
        QFETCH(QString, row);
        QFETCH(int, expected);
        QFETCH(int, expectedRich);
        VFilterTextData data;
        data.SetApplied(applied);
        data.SetCase(caseFlag);
        data.SetText(search);
        QCOMPARE(rowTest([&](int &m) { return data.Select(m, row); }), expected);
        // The byte array picks the overload for rich text. The rows are plain ASCII, so the
        // conversion loses nothing.
        QCOMPARE(rowTest([&](int &m) { return data.Select(m, row.toLatin1()); }), expectedRich);
    }

    void numberRange_data()
    {
        QTest::addColumn<int>("range");
        QTest::addColumn<QVariant>("from");  // invalid: absent
        QTest::addColumn<QVariant>("to");
        QTest::addColumn<QVariant>("row");   // invalid: null row
        QTest::addColumn<int>("expected");
        const QVariant none;
        QTest::newRow("10-20 low end") << 1 << QVariant(10) << QVariant(20) << QVariant(10) << 1;
        QTest::newRow("10-20 inside") << 1 << QVariant(10) << QVariant(20) << QVariant(15) << 1;
        QTest::newRow("10-20 high end") << 1 << QVariant(10) << QVariant(20) << QVariant(20) << 1;
        QTest::newRow("10-20 below") << 1 << QVariant(10) << QVariant(20) << QVariant(9) << 0;
        QTest::newRow("10-20 above") << 1 << QVariant(10) << QVariant(20) << QVariant(21) << 0;
        // Bounds entered the wrong way round are put in order: 20 to 10 accepts 10 and 20 and
        // refuses 21.
        QTest::newRow("20-10 swapped low") << 1 << QVariant(20) << QVariant(10) << QVariant(10) << 1;
        QTest::newRow("20-10 swapped high") << 1 << QVariant(20) << QVariant(10) << QVariant(20) << 1;
        QTest::newRow("20-10 swapped out") << 1 << QVariant(20) << QVariant(10) << QVariant(21) << 0;
        // One bound is enough to shut out null rows, here and in the open-ended cases below.
        QTest::newRow("10-20 null row") << 1 << QVariant(10) << QVariant(20) << none << 0;
        QTest::newRow("from 10, 1000") << 1 << QVariant(10) << none << QVariant(1000) << 1;
        QTest::newRow("from 10, 9") << 1 << QVariant(10) << none << QVariant(9) << 0;
        QTest::newRow("from 10, null") << 1 << QVariant(10) << none << none << 0;
        QTest::newRow("to 10, -5") << 1 << none << QVariant(10) << QVariant(-5) << 1;
        QTest::newRow("to 10, 11") << 1 << none << QVariant(10) << QVariant(11) << 0;
        QTest::newRow("to 10, null") << 1 << none << QVariant(10) << none << 0;
        // A range with neither bound looks for rows without a value. The next row shows that 0 is
        // a value and fails.
        QTest::newRow("no bound, null") << 1 << none << none << none << 1;
        QTest::newRow("no bound, value") << 1 << none << none << QVariant(0) << 0;
        // With range mode off, from is the one value wanted. A leftover to is ignored, so 15 fails
        // although it lies between 7 and 20.
        QTest::newRow("one value equal") << 0 << QVariant(7) << QVariant(20) << QVariant(7) << 1;
        QTest::newRow("one value, to ignored") << 0 << QVariant(7) << QVariant(20) << QVariant(15) << 0;
        QTest::newRow("one value absent, to set") << 0 << none << QVariant(20) << none << 1;
    }
    void numberRange()
    {
        QFETCH(int, range);
        QFETCH(QVariant, from);
        QFETCH(QVariant, to);
        QFETCH(QVariant, row);
        QFETCH(int, expected);
        VFilterNumberRangeData d;
        d.m_bApplied = 1;
        d.m_bRange = range;
        // An invalid variant converts to 0, so the absent flag is what tells "no bound" from a
        // bound of 0.
        d.m_bFromAbsent = !from.isValid();
        d.m_dFrom = from.toDouble();
        d.m_bToAbsent = !to.isValid();
        d.m_dTo = to.toDouble();
        QCOMPARE(rowTest([&](int &m) { return d.Select(m, row.toDouble(), !row.isValid()); }), expected);

        // The whole-number class runs on the same table and must agree. Keep the table values
        // whole: toInt would round a fraction, and the two classes would then judge different
        // numbers.
        VFilterNumberLongRangeData l;
        l.m_bApplied = 1;
        l.m_bRange = range;
        l.m_bFromAbsent = !from.isValid();
        l.m_nFrom = from.toInt();
        l.m_bToAbsent = !to.isValid();
        l.m_nTo = to.toInt();
        QCOMPARE(rowTest([&](int &m) { return l.Select(m, row.toInt(), !row.isValid()); }), expected);
    }

    void numberSingle()
    {
        VFilterNumberData d;
        d.m_bApplied = 1;
        QCOMPARE(rowTest([&](int &m) { return d.Select(m, 0, 1); }), 1);   // no value: null rows
        // No value is asked for, and 0 is a value as long as the null flag is clear.
        QCOMPARE(rowTest([&](int &m) { return d.Select(m, 0, 0); }), 0);
        // The no-value flag has to be cleared before the number set below counts.
        d.m_bNoValue = 0;
        d.m_dValue = 2.5;
        // Doubles are compared with a small tolerance: a difference of 1e-12 still counts as
        // equal, one of 0.01 does not.
        QCOMPARE(rowTest([&](int &m) { return d.Select(m, 2.5 + 1e-12, 0); }), 1);
        QCOMPARE(rowTest([&](int &m) { return d.Select(m, 2.51, 0); }), 0);
        d.m_dValue = 0;
        QCOMPARE(rowTest([&](int &m) { return d.Select(m, 0, 1); }), 1);   // the null state is not looked at

        VFilterNumberLongData l;
        l.m_bApplied = 1;
        // The null flag decides here, and the 3 passed with it is ignored.
        QCOMPARE(rowTest([&](int &m) { return l.Select(m, 3, 1); }), 1);
        QCOMPARE(rowTest([&](int &m) { return l.Select(m, 3, 0); }), 0);
        l.m_bNoValue = 0;
        l.m_nValue = 3;
        QCOMPARE(rowTest([&](int &m) { return l.Select(m, 3, 0); }), 1);
        QCOMPARE(rowTest([&](int &m) { return l.Select(m, 4, 0); }), 0);
    }

    void dateRange_data()
    {
        // 0 compares one day, 1 a range of days, 2 a whole year.
        QTest::addColumn<int>("type");
        QTest::addColumn<QDateTime>("from");
        QTest::addColumn<QDateTime>("to");
        QTest::addColumn<QDateTime>("row");
        QTest::addColumn<int>("expected");
        const QDateTime none;
        // One bound is at noon and the other at midnight on purpose, so the rows show that the
        // time of day in a bound does not count.
        const QDateTime m10 = at(2011, 3, 10, 12), m20 = at(2011, 3, 20);
        QTest::newRow("day, same day late") << 0 << m10 << none << at(2011, 3, 10, 23, 59) << 1;
        // Midnight comes before the noon bound on the same day and still passes.
        QTest::newRow("day, same day early") << 0 << m10 << none << at(2011, 3, 10, 0, 0) << 1;
        QTest::newRow("day, next day") << 0 << m10 << none << at(2011, 3, 11) << 0;
        QTest::newRow("day, null row") << 0 << m10 << none << none << 0;
        QTest::newRow("range 10") << 1 << m10 << m20 << at(2011, 3, 10) << 1;
        QTest::newRow("range 15") << 1 << m10 << m20 << at(2011, 3, 15) << 1;
        // The last day counts to its end, although the bound itself is at 00:00.
        QTest::newRow("range 20 late") << 1 << m10 << m20 << at(2011, 3, 20, 23, 59) << 1;
        QTest::newRow("range 21") << 1 << m10 << m20 << at(2011, 3, 21) << 0;
        QTest::newRow("range 9") << 1 << m10 << m20 << at(2011, 3, 9, 23, 59) << 0;
        QTest::newRow("swapped 10") << 1 << m20 << m10 << at(2011, 3, 10) << 1;
        // After the swap 20 March is the upper bound and again covers its whole day.
        QTest::newRow("swapped 20") << 1 << m20 << m10 << at(2011, 3, 20, 23, 59) << 1;
        QTest::newRow("swapped 21") << 1 << m20 << m10 << at(2011, 3, 21) << 0;
        QTest::newRow("only from") << 1 << m10 << none << at(2030, 1, 1) << 1;
        QTest::newRow("only from, before") << 1 << m10 << none << at(2011, 3, 9) << 0;
        QTest::newRow("only to") << 1 << none << m20 << at(1990, 1, 1) << 1;
        QTest::newRow("only to, after") << 1 << none << m20 << at(2011, 3, 21) << 0;
        // As with numbers, a range without bounds passes rows without a date and refuses dated
        // ones.
        QTest::newRow("no bound, null row") << 1 << none << none << none << 1;
        QTest::newRow("no bound, dated row") << 1 << none << none << m10 << 0;
        // In day mode the second date is ignored, even when it equals the row and the first one is
        // absent.
        QTest::newRow("day without from, to ignored") << 0 << none << m20 << m20 << 0;
        QTest::newRow("year in") << 2 << at(2011, 1, 1) << none << at(2011, 12, 31, 23, 59) << 1;
        QTest::newRow("year out") << 2 << at(2011, 1, 1) << none << at(2012, 1, 1) << 0;
        QTest::newRow("year, null row") << 2 << at(2011, 1, 1) << none << none << 0;
    }
    void dateRange()
    {
        QFETCH(int, type);
        QFETCH(QDateTime, from);
        QFETCH(QDateTime, to);
        QFETCH(QDateTime, row);
        QFETCH(int, expected);
        VFilterDateRangeData d;
        d.m_bApplied = 1;
        d.m_nType = quint8(type);
        d.m_dtFrom = from;
        d.m_dtTo = to;
        QCOMPARE(rowTest([&](int &m) { return d.Select(m, row); }), expected);
        // The numeric overload cannot carry an invalid date, so a null row goes in as 0 with the
        // null flag set. Both overloads must give the same result.
        const qint64 t = row.isValid() ? row.toSecsSinceEpoch() : 0;
        QCOMPARE(rowTest([&](int &m) { return d.Select(m, t, !row.isValid()); }), expected);
    }

    void dateSingle()
    {
        VFilterDateData d;
        d.m_bApplied = 1;
        QCOMPARE(rowTest([&](int &m) { return d.Select(m, 0, 0); }), 1);  // date 0 counts as none
        // The null flag outweighs the date passed with it, so the row counts as having none.
        QCOMPARE(rowTest([&](int &m) { return d.Select(m, secs(2011, 3, 10), 1); }), 1);
        QCOMPARE(rowTest([&](int &m) { return d.Select(m, secs(2011, 3, 10), 0); }), 0);
        d.m_bNoValue = 0;
        // Set at 09:00, yet a row at 23:59 on that day passes and midnight of the next day fails:
        // only the calendar day is compared.
        d.m_tDate = secs(2011, 3, 10, 9);
        QCOMPARE(rowTest([&](int &m) { return d.Select(m, secs(2011, 3, 10, 23, 59), 0); }), 1);
        QCOMPARE(rowTest([&](int &m) { return d.Select(m, secs(2011, 3, 11), 0); }), 0);
    }

    void yesNoAndRadio_data()
    {
        QTest::addColumn<int>("chosen");
        QTest::addColumn<int>("row");
        QTest::addColumn<int>("expected");
        QTest::newRow("yes, 1") << 1 << 1 << 1;
        QTest::newRow("yes, 0") << 1 << 0 << 0;
        QTest::newRow("no, 0") << 0 << 0 << 1;
        QTest::newRow("no, 1") << 0 << 1 << 0;
        // The row value is compared exactly and not as true or false, so -1 is not a yes and 2
        // matches neither choice.
        QTest::newRow("yes, -1") << 1 << -1 << 0;
        QTest::newRow("no, 2") << 0 << 2 << 0;
    }
    void yesNoAndRadio()
    {
        QFETCH(int, chosen);
        QFETCH(int, row);
        QFETCH(int, expected);
        VFilterBoolData b;
        b.m_bApplied = 1;
        b.m_nValue = chosen;
        QCOMPARE(rowTest([&](int &m) { return b.Select(m, row); }), expected);
        VFilterDBRadioData r;
        // Choice and row are shifted by the same 100, which keeps equality intact: "yes, -1"
        // becomes 101 against 99 and still fails.
        r.m_nId = chosen + 100;
        QCOMPARE(rowTest([&](int &m) { return r.Select(m, row + 100); }), expected);
    }

    // Column rows: the value of the current row with its null state.
    void columns()
    {
        VFilterTextData text;
        text.SetApplied(1);
        VdbTextColumn name;
        name.SetNull();
        QCOMPARE(rowTest([&](int &m) { return text.Select(m, name); }), 1);  // no terms: only null passes
        // A column value that is empty but not null fails, whereas the plain text overload passes
        // an empty row. The difference comes from the column's own null state.
        name.SetValue(QString());
        QCOMPARE(rowTest([&](int &m) { return text.Select(m, name); }), 0);
        text.SetText(QStringLiteral("rossi"));
        name.SetValue(QStringLiteral("Mario Rossi"));
        QCOMPARE(rowTest([&](int &m) { return text.Select(m, name); }), 1);
        VdbLongBinaryColumn rich;
        // The word is split by italic markup, so the raw bytes hold "Ro}ssi". It matches only if
        // the markup is removed before the search.
        rich.SetValue(QByteArray("{\\rtf1 Mario {\\i Ro}ssi}"));
        QCOMPARE(rowTest([&](int &m) { return text.Select(m, rich); }), 1);

        VFilterTreeData tree;
        tree.Set(4);
        VdbLongColumn id;
        id.SetValue(4);
        QCOMPARE(rowTest([&](int &m) { return tree.Select(m, id); }), 1);
        VFilterDBRadioData radio;
        radio.m_nId = 5;
        // The column still holds 4, which is not the chosen 5.
        QCOMPARE(rowTest([&](int &m) { return radio.Select(m, id); }), 0);

        VFilterNumberRangeData range;
        range.m_bApplied = 1;
        VdbDoubleColumn amount;
        amount.SetNull();
        QCOMPARE(rowTest([&](int &m) { return range.Select(m, amount); }), 1);  // no bound: null rows
        // Setting a value ends the null state, so 0 now counts as a value and fails.
        amount.SetValue(0);
        QCOMPARE(rowTest([&](int &m) { return range.Select(m, amount); }), 0);

        VFilterDateRangeData dates;
        dates.m_bApplied = 1;
        // The type is left at its default, one day, so a row at 23:59 on 10 March passes.
        dates.m_dtFrom = at(2011, 3, 10);
        VdbDateColumn when;
        when.SetValue(at(2011, 3, 10, 23, 59));
        QCOMPARE(rowTest([&](int &m) { return dates.Select(m, when); }), 1);
        when.SetNull();
        QCOMPARE(rowTest([&](int &m) { return dates.Select(m, when); }), 0);
        VFilterDateYearData years;
        // The column is still null from the step above, and chosen id 0 accepts a missing date.
        years.Set(0);
        QCOMPARE(rowTest([&](int &m) { return years.Select(m, when); }), 1);

        VFilterBoolData yes;
        yes.m_bApplied = 1;
        yes.m_nValue = 1;
        VdbBoolColumn flag;
        flag.SetValue(true);
        QCOMPARE(rowTest([&](int &m) { return yes.Select(m, flag); }), 1);
    }

    void resetClearsApplied()
    {
        VFilterBoolSimpleData s;
        // These criteria have no separate applied flag to set: a state of 1 is what makes
        // IsApplied return 1.
        s.m_nState = 1;
        QCOMPARE(s.IsApplied(), 1);
        s.Reset();
        QCOMPARE(s.IsApplied(), 0);
        VFilterDateRangeData d;
        d.m_bApplied = 1;
        d.m_nType = 2;
        d.m_dtFrom = at(2011, 1, 1);
        d.Reset();
        QCOMPARE(d.IsApplied(), 0);
        // The type goes back to single day as well, otherwise a cleared filter would stay in year
        // mode.
        QCOMPARE(int(d.m_nType), 0);
        QVERIFY(!d.m_dtFrom.isValid());
        VFilterNumberRangeData n;
        n.m_bApplied = 1;
        n.m_bFromAbsent = 0;
        n.m_dFrom = 4;
        n.Reset();
        QCOMPARE(n.IsApplied(), 0);
        // The bound must become absent again. Setting the number to 0 alone would leave a real
        // lower bound of 0.
        QCOMPARE(n.m_bFromAbsent, 1);
        QCOMPARE(n.m_dFrom, 0.0);
    }
};
VTEST_CLASS(tst_VFilterSelect)
#include "tst_VFilterSelect.moc"
