/*
 * Tests the bookkeeping for panes hidden at the edges of a window, of which at most one is slid
 * out. Toggle returns whether the pane is out afterwards, and OpenPane gives 0 when none is.
 */
#include "vtest.h"

#include "VAutoHideModel.h"

#include <QtTest>

class tst_VAutoHideModel : public QObject {
    Q_OBJECT
private slots:
    void onePaneIsOutAtATime()
    {
        VAutoHideModel model;
        model.Add(10, VAutoHideModel::Left);
        model.Add(11, VAutoHideModel::Left);
        model.Add(12, VAutoHideModel::Bottom);
        QCOMPARE(model.PanesOn(VAutoHideModel::Left), (QList<long>{10, 11}));
        QVERIFY(model.Toggle(11));
        QCOMPARE(model.OpenPane(), 11L);
        QVERIFY(model.Toggle(12));
        QCOMPARE(model.OpenPane(), 12L);
        // Toggling the pane that is already out slides it back, hence false.
        QVERIFY(!model.Toggle(12));
        QCOMPARE(model.OpenPane(), 0L);
        QVERIFY(!model.Toggle(99)); // not hidden: nothing slides
    }

    void removingOrMovingAPane()
    {
        VAutoHideModel model;
        model.Add(10, VAutoHideModel::Left);
        model.Toggle(10);
        // Hiding again on another edge moves the tab; the slide ends.
        model.Add(10, VAutoHideModel::Top);
        QCOMPARE(model.EdgeOf(10), VAutoHideModel::Top);
        QCOMPARE(model.Panes(), QList<long>{10});
        model.Toggle(10);
        // The pane is out again when it is removed, so Remove must clear the open pane along with
        // the tab.
        model.Remove(10);
        QVERIFY(!model.Contains(10));
        QCOMPARE(model.OpenPane(), 0L);
        // Adding with NoEdge hides nothing.
        model.Add(5, VAutoHideModel::NoEdge);
        QVERIFY(!model.Contains(5));
    }
};

VTEST_CLASS(tst_VAutoHideModel)
#include "tst_VAutoHideModel.moc"
