/*
 * Exercises the grid behind the display-formats dialog without any window. The grid keeps its own
 * patterns, one row per supported type, counted from 1 in ascending order, with the name in column
 * 0 and the pattern in column 1. Edits through SetPattern stay in the grid until Apply writes the
 * rows that differ back and marks the formats as modified. Show hands a grid to the installed
 * dialog function and applies it only when that returns 1.
 */
#include "vtest.h"
#include "VArchiviFormat.h"
#include "VArchiviFormatiSelectGrid.h"

#include <QtTest>

// The grid of the display-formats dialog and what its OK changes.
class tst_VArchiviFormatiSelectGrid : public QObject {
    Q_OBJECT

    static VArchiviFormat::Supported supported() { return {14, 0, 3}; }

private slots:
    void rowsAreTheSupportedTypes()
    {
        VArchiviFormat f;
        VArchiviFormatiSelectGrid grid(f, supported());
        // The set {14, 0, 3} gives the rows 0, 3 and 14, so row 3 is the date.
        QCOMPARE(grid.RowGetTotal(), 3);
        QCOMPARE(grid.GetType(1), 0);
        QCOMPARE(grid.GetType(3), 14);
        QCOMPARE(grid.CellGetText(1, 0), VArchiviFormat::GetFormatName(0));
        QCOMPARE(grid.CellGetText(3, 1), f.Get(14));
        QVERIFY(grid.IsDateRow(3));
        QVERIFY(!grid.IsDateRow(2));
        QVERIFY(!grid.CellCanEdit(1, 0));
        QVERIFY(grid.CellCanEdit(1, 1));
    }

    void emptyPickKeepsPattern()
    {
        VArchiviFormat f;
        VArchiviFormatiSelectGrid grid(f, supported());
        QVERIFY(!grid.SetPattern(2, QString()));
        QCOMPARE(grid.GetPattern(2), f.Get(3));
        QVERIFY(!grid.IsModified());
    }

    void applyChangesOnlyWhatDiffers()
    {
        VArchiviFormat f;
        f.Set(0, QStringLiteral("#.##0,00"));
        VArchiviFormatiSelectGrid grid(f, supported());
        // SetPattern accepts equal text; Apply compares it and leaves it out of its count.
        QVERIFY(grid.SetPattern(1, QStringLiteral("#.##0,00"))); // the same text
        QCOMPARE(grid.Apply(f), 0);
        QCOMPARE(f.IsModified(), 0);
        QVERIFY(grid.SetPattern(3, QStringLiteral("GG/mm/AAAA"))); // case counts
        QCOMPARE(grid.Apply(f), 1);
        QCOMPARE(f.Get(14), QStringLiteral("GG/mm/AAAA"));
        QCOMPARE(f.IsModified(), 1);
    }

    void showAppliesOnlyOnOk()
    {
        VArchiviFormat f;
        const QString before = f.Get(3);
        VArchiviFormat::SetShowDialog([](VArchiviFormatiSelectGrid &grid, QObject *) {
            grid.SetPattern(2, QStringLiteral("0,0%"));
            return 0;
        });
        QCOMPARE(f.Show(supported()), 0);
        QCOMPARE(f.Get(3), before);
        VArchiviFormat::SetShowDialog([](VArchiviFormatiSelectGrid &grid, QObject *) {
            grid.SetPattern(2, QStringLiteral("0,0%"));
            return 1;
        });
        QCOMPARE(f.Show(supported()), 1);
        QCOMPARE(f.Get(3), QStringLiteral("0,0%"));
        QCOMPARE(f.IsModified(), 1);
        // The function is shared by all objects, so it is taken out again; without one Show
        // returns 0.
        VArchiviFormat::SetShowDialog(nullptr);
        QCOMPARE(f.Show(supported()), 0);
    }
};

VTEST_CLASS(tst_VArchiviFormatiSelectGrid)
#include "tst_VArchiviFormatiSelectGrid.moc"
