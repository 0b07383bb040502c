/*
 * Writes session rows straight into [ArchiviAperti], loads the grid for one archive, and compares
 * the cells, then the table itself after the clear. A second test runs the same calls with no
 * database.
 */
#include "vtest.h"
#include "ArchiviFixture.h"
#include "VArchiviApertiGrid.h"

#include <QtTest>

// The who-has-it grid: the sessions of one archive, and the clear command.
class tst_VArchiviApertiGrid : public QObject {
    Q_OBJECT

private slots:
    void listsAndClearsSessions()
    {
        ArchiviDb f;
        const long id = f.add(QStringLiteral("Casa"), 0);
        const long other = f.add(QStringLiteral("Ponte"), 0);
        const QString insert = QStringLiteral("INSERT INTO [ArchiviAperti] ([IdArchivio],[Data],[Nome]) VALUES (?,?,?)");
        f.db.Execute(insert, {qlonglong(id), QStringLiteral("2026-01-02 10:05:00"), QStringLiteral("rossi")});
        f.db.Execute(insert, {qlonglong(id), QStringLiteral("2026-01-03 08:30:00"), QStringLiteral("bianchi")});
        // A session of another archive: a load that ignored the id would show three rows, and such
        // a clear would empty the table.
        f.db.Execute(insert, {qlonglong(other), QStringLiteral("2026-01-03 09:00:00"), QStringLiteral("verdi")});
        VArchiviApertiGrid grid;
        QCOMPARE(grid.GetClipboardName(), QStringLiteral("VArchiviApertiSession"));
        QCOMPARE(grid.GetLayoutName(), QStringLiteral("VArchiviApertiGrid"));
        // The 1 means success, not a count: two sessions match, as the row total shows.
        QCOMPARE(grid.Load(&f.db, id), 1);
        QCOMPARE(grid.RowGetTotal(), 2); // read only: no append row
        // Minutes with two digits: "10:5" would read as ten to eleven.
        QCOMPARE(grid.CellGetText(1, 0), QStringLiteral("02/01/2026 10:05"));
        // Rows count from 1 and columns from 0, so this is the name in the second session.
        QCOMPARE(grid.CellGetText(2, 1), QStringLiteral("bianchi"));
        QVERIFY(!grid.CellCanEdit(1, 1));
        QCOMPARE(grid.Clear(), 1);
        QCOMPARE(grid.RowGetTotal(), 0);
        QCOMPARE(f.count(QStringLiteral("[ArchiviAperti]"), QStringLiteral("[IdArchivio]=?"), {qlonglong(id)}), 0L);
        // Three rows inserted less the two cleared leaves the other archive's.
        QCOMPARE(f.count(QStringLiteral("[ArchiviAperti]")), 1L);
    }

    void nothingToLoad()
    {
        VArchiviApertiGrid grid;
        QCOMPARE(grid.Load(nullptr, 1), 0);
        // Clear must also cope with a grid whose load failed.
        QCOMPARE(grid.Clear(), 0);
        QCOMPARE(grid.RowGetTotal(), 0);
    }
};

VTEST_CLASS(tst_VArchiviApertiGrid)
#include "tst_VArchiviApertiGrid.moc"
