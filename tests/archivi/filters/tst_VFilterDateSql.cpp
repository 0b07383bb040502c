/*
 * Runs each date criterion twice over the same sample dates, once in memory through Select and
 * once as the WHERE text made by SQLQuery, and compares the two sets of row ids. initTestCase
 * fills the list and the table together before the tests, which then only read them, so a list
 * index and an Id stand for the same date. A second test pins the exact wording of the condition,
 * including the cases where it must be empty.
 */
#include "vtest.h"
#include "VFilterDateRangeData.h"
#include "VdbDatabase.h"
#include <QTemporaryDir>
#include <QtTest>
#include <set>

namespace {
QDateTime at(int y, int m, int d, int h = 0, int min = 0)
{
    return QDateTime(QDate(y, m, d), QTime(h, min));
}
} // namespace

// The SQL condition of the date criteria must select in the database exactly
// the rows that the row test accepts in memory, so that an owner may filter
// either way.
class tst_VFilterDateSql : public QObject {
    Q_OBJECT
private:
    QTemporaryDir m_dir;
    VdbDatabase m_db;
    QList<QDateTime> m_rows;  // index = row id; invalid = NULL

private slots:
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        m_db.Create(m_dir.filePath(QStringLiteral("dates.db")));
        m_db.Execute(QStringLiteral("CREATE TABLE [Rows] ([Id] INTEGER PRIMARY KEY, [Data] TEXT)"));
        // 00:00, 12:00 and 23:59 on the day before, on and after every bound used below.
        const QList<QDate> bounds{QDate(2011, 3, 10), QDate(2011, 3, 20), QDate(2011, 1, 1), QDate(2011, 12, 31)};
        // Row 0 has no date, so the treatment of NULL in SQL is compared with that of an invalid
        // QDateTime in Select.
        m_rows.append(QDateTime());
        for (const QDate &b : bounds)
            for (int day = -1; day <= 1; ++day)
                for (const QTime &t : {QTime(0, 0), QTime(12, 0), QTime(23, 59)})
                    m_rows.append(QDateTime(b.addDays(day), t));
        // Ids run from 0 to 36: the empty row plus 4 bounds x 3 days x 3 times. They must equal
        // the list index, because the tests compare ids with indexes.
        for (int id = 0; id < m_rows.size(); ++id)
            m_db.Execute(QStringLiteral("INSERT INTO [Rows] ([Id], [Data]) VALUES (?, ?)"),
                         {id, m_rows[id].isValid() ? QVariant(m_rows[id]) : QVariant()});
    }

    void sqlAgreesWithSelect_data()
    {
        QTest::addColumn<int>("type");
        QTest::addColumn<QDateTime>("from");
        QTest::addColumn<QDateTime>("to");
        const QDateTime none;
        QTest::newRow("day") << 0 << at(2011, 3, 10, 12) << none;
        QTest::newRow("day at midnight") << 0 << at(2011, 3, 10) << none;
        QTest::newRow("range") << 1 << at(2011, 3, 10) << at(2011, 3, 20);
        QTest::newRow("range with times") << 1 << at(2011, 3, 10, 12) << at(2011, 3, 20, 12);
        QTest::newRow("range swapped") << 1 << at(2011, 3, 20) << at(2011, 3, 10);
        // Both bounds fall on 10 March. As whole days count, the rows at 00:00, 12:00 and 23:59 of
        // that day are the ones to match.
        QTest::newRow("range one day") << 1 << at(2011, 3, 10) << at(2011, 3, 10, 23, 59);
        QTest::newRow("only from") << 1 << at(2011, 3, 10, 12) << none;
        QTest::newRow("only to") << 1 << none << at(2011, 3, 20);
        QTest::newRow("no bound") << 1 << none << none;
        QTest::newRow("day, no value") << 0 << none << at(2011, 3, 20);
        QTest::newRow("year") << 2 << at(2011, 1, 1) << none;
        QTest::newRow("year from mid-year") << 2 << at(2011, 7, 15, 12) << none;
        QTest::newRow("year, no value") << 2 << none << none;
    }
    void sqlAgreesWithSelect()
    {
        QFETCH(int, type);
        QFETCH(QDateTime, from);
        QFETCH(QDateTime, to);
        VFilterDateRangeData d;
        d.m_bApplied = 1;
        d.m_nType = quint8(type);
        d.m_dtFrom = from;
        d.m_dtTo = to;

        std::set<int> inMemory;
        for (int id = 0; id < m_rows.size(); ++id) {
            // The verdict comes back through match, preset to accept; the return value is 1 for
            // rejected rows too.
            int match = 1;
            QCOMPARE(d.Select(match, m_rows[id]), 1);
            if (match)
                inMemory.insert(id);
        }
        const QString condition = d.SQLQuery(&m_db, QStringLiteral("[Data]"));
        // An applied criterion must give some text even with no bound set, as the query below
        // would end in a bare WHERE.
        QVERIFY(!condition.isEmpty());
        std::set<int> inSql;
        QSqlQuery q = m_db.Query(QStringLiteral("SELECT [Id] FROM [Rows] WHERE ") + condition);
        while (q.next())
            inSql.insert(q.value(0).toInt());
        QVERIFY2(inSql == inMemory, qPrintable(condition));
        // Two empty sets would agree as well, so each data row has to select at least one record.
        QVERIFY(!inMemory.empty());
    }

    void sqlTexts()
    {
        VFilterDateRangeData d;
        QVERIFY(d.SQLQuery(&m_db, QStringLiteral("C")).isEmpty());  // not applied
        d.m_bApplied = 1;
        d.m_nType = 1;
        d.m_dtFrom = at(2011, 3, 20, 12);
        d.m_dtTo = at(2011, 3, 10, 12);
        // Swapped bounds; whole days, the last one up to its end.
        QCOMPARE(d.SQLQuery(&m_db, QStringLiteral("C")),
                 QStringLiteral("C<'2011-03-21 00:00:00' AND C>='2011-03-10 00:00:00'"));
        // The dates set above stay, and just their year counts now. The upper end is the excluded
        // 1 January 2012, which keeps 31 December 23:59 inside.
        d.m_nType = 2;
        QCOMPARE(d.SQLQuery(&m_db, QStringLiteral("C")),
                 QStringLiteral("C>='2011-01-01 00:00:00' AND C<'2012-01-01 00:00:00'"));
        // A type outside 0 to 2 yields no condition, even though the criterion is applied.
        d.m_nType = 7;
        QVERIFY(d.SQLQuery(&m_db, QStringLiteral("C")).isEmpty());
    }
};
VTEST_CLASS(tst_VFilterDateSql)
#include "tst_VFilterDateSql.moc"
