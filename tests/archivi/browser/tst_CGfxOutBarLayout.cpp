#include "vtest.h"

#include "CGfxOutBarLayout.h"

#include <QtTest>

namespace {

// A bar 100 x 300 with headers 20 high, three folders, the middle one open,
// and n items of a 32-pixel icon over a 10-pixel label.
CGfxOutBarLayout bar(int items, bool small = false, int open = 1, int folders = 3)
{
    CGfxOutBarLayout l;
    l.client = QRect(0, 0, 100, 300);
    l.headerHeight = 20;
    l.folderCount = folders;
    l.openFolder = open;
    l.smallIcons = small;
    for (int i = 0; i < items; ++i)
        l.items.append({small ? QSize(16, 16) : QSize(32, 32), QSize(40, 10)});
    return l;
}

} // namespace

// Geometry of the Outlook-style bar: where headers, items and arrows lie
// and what a point hits.
class tst_CGfxOutBarLayout : public QObject {
    Q_OBJECT
private slots:
    void headersAndArea()
    {
        const CGfxOutBarLayout l = bar(2);
        // Headers up to the open one at the top, the rest at the bottom.
        QCOMPARE(l.HeaderRect(0), QRect(0, -1, 100, 20));
        QCOMPARE(l.HeaderRect(1), QRect(0, 19, 80, 20)); // room for the up arrow
        QCOMPARE(l.HeaderRect(2), QRect(0, 280, 80, 20)); // and for the down arrow
        QCOMPARE(l.ItemArea(), QRect(QPoint(0, 39), QPoint(99, 279)));
        QCOMPARE(l.UpArrowRect(), QRect(80, 19, 20, 20));
        QCOMPARE(l.DownArrowRect(), QRect(80, 280, 20, 20));
        // The last folder open: the down arrow sits in the bottom corner.
        const CGfxOutBarLayout last = bar(2, false, 2);
        QCOMPARE(last.DownArrowRect(), QRect(80, 280, 20, 20));
        QCOMPARE(last.ItemArea().bottom(), 299);
    }

    void items_data()
    {
        QTest::addColumn<bool>("small");
        QTest::addColumn<int>("scroll");
        QTest::addColumn<int>("item");
        QTest::addColumn<QRect>("itemRect");
        QTest::addColumn<QRect>("iconRect");
        // Large: the icon centred at the item's top, the label 3 below; 8 between items.
        QTest::newRow("large first") << false << 0 << 0 << QRect(0, 44, 100, 45) << QRect(34, 44, 32, 32);
        QTest::newRow("large second") << false << 0 << 1 << QRect(0, 97, 100, 45) << QRect(34, 97, 32, 32);
        QTest::newRow("large scrolled") << false << 1 << 1 << QRect(0, 44, 100, 45) << QRect(34, 44, 32, 32);
        // Small: 5 in from the left, the icon 2 further, 10 between items.
        QTest::newRow("small first") << true << 0 << 0 << QRect(5, 44, 62, 16) << QRect(7, 44, 16, 16);
        QTest::newRow("small third") << true << 0 << 2 << QRect(5, 96, 62, 16) << QRect(7, 96, 16, 16);
    }
    void items()
    {
        QFETCH(bool, small);
        QFETCH(int, scroll);
        QFETCH(int, item);
        QFETCH(QRect, itemRect);
        QFETCH(QRect, iconRect);
        CGfxOutBarLayout l = bar(4, small);
        l.scroll = scroll;
        QCOMPARE(l.ItemRect(item), itemRect);
        QCOMPARE(l.IconRect(item), iconRect);
    }

    void hitTest_data()
    {
        QTest::addColumn<int>("items");
        QTest::addColumn<int>("scroll");
        QTest::addColumn<QPoint>("point");
        QTest::addColumn<int>("hit");
        QTest::addColumn<int>("index");
        QTest::newRow("header above") << 2 << 0 << QPoint(10, 5) << int(CGfxOutBarLayout::HitHeader) << 0;
        QTest::newRow("header below") << 2 << 0 << QPoint(10, 290) << int(CGfxOutBarLayout::HitHeader) << 2;
        QTest::newRow("icon") << 2 << 0 << QPoint(50, 60) << int(CGfxOutBarLayout::HitItem) << 0;
        QTest::newRow("label") << 2 << 0 << QPoint(50, 84) << int(CGfxOutBarLayout::HitItem) << 0;
        QTest::newRow("beside the icon") << 2 << 0 << QPoint(5, 60) << int(CGfxOutBarLayout::HitNone) << -1;
        QTest::newRow("empty area") << 2 << 0 << QPoint(50, 250) << int(CGfxOutBarLayout::HitNone) << -1;
        // Arrows count only where they can move.
        QTest::newRow("up at top") << 2 << 0 << QPoint(90, 25) << int(CGfxOutBarLayout::HitNone) << -1;
        QTest::newRow("up scrolled") << 8 << 1 << QPoint(90, 25) << int(CGfxOutBarLayout::HitUp) << -1;
        QTest::newRow("down all visible") << 2 << 0 << QPoint(90, 290) << int(CGfxOutBarLayout::HitNone) << -1;
        QTest::newRow("down with more") << 8 << 0 << QPoint(90, 290) << int(CGfxOutBarLayout::HitDown) << -1;
    }
    void hitTest()
    {
        QFETCH(int, items);
        QFETCH(int, scroll);
        QFETCH(QPoint, point);
        QFETCH(int, hit);
        QFETCH(int, index);
        CGfxOutBarLayout l = bar(items);
        l.scroll = scroll;
        int got = -2;
        QCOMPARE(int(l.HitTest(point, &got)), hit);
        QCOMPARE(got, index);
    }

    void emptyBarHitsNothing()
    {
        CGfxOutBarLayout l = bar(0, false, 0, 0);
        QCOMPARE(int(l.HitTest(QPoint(10, 10))), int(CGfxOutBarLayout::HitNone));
        QCOMPARE(l.ItemArea(), l.client);
    }

    void scrollToShow()
    {
        CGfxOutBarLayout l = bar(8);
        // Items of 45 + 8 from 44: the fifth ends at 300, past the area's 279.
        QCOMPARE(l.LastFullyVisible(), 3);
        QVERIFY(l.CanScrollDown());
        QCOMPARE(l.ScrollToShow(3), 0);
        QCOMPARE(l.ScrollToShow(6), 3); // just enough to show it whole
        l.scroll = 5;
        QCOMPARE(l.ScrollToShow(2), 2); // back up to it
        l.scroll = 3;
        QVERIFY(l.CanScrollDown());
        l.scroll = 4;
        QVERIFY(!l.CanScrollDown());
    }
};

VTEST_CLASS(tst_CGfxOutBarLayout)
#include "tst_CGfxOutBarLayout.moc"
