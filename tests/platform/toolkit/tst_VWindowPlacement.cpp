/*
 * Tests how a window's rectangle and maximized state are stored by name, read back from text and
 * fitted to a screen. Save and Load keep the rectangle as it is, Parse turns away damaged text,
 * and Fit is the separate step that corrects size and position. The parsing and fitting cases come
 * from data tables.
 */
#include "vtest.h"

#include "VWindowPlacement.h"
#include "VRegistry.h"

#include <QtTest>

class tst_VWindowPlacement : public QObject {
    Q_OBJECT
private slots:
    void placementRoundTrip()
    {
        VWindowPlacement p;
        // The negative left edge must come back unchanged, as storing does not fit the window to a
        // screen.
        p.rect = QRect(-20, 30, 640, 480);
        p.maximized = true;
        QVERIFY(VWindowPlacement::Save(QStringLiteral("LumoserverN-CExportQSDlg"), p));
        VWindowPlacement back;
        QVERIFY(VWindowPlacement::Load(QStringLiteral("LumoserverN-CExportQSDlg"), back));
        QCOMPARE(back.rect, p.rect);
        QVERIFY(back.maximized);
        // A name that was never saved makes Load return false, and an empty name is refused by
        // Save.
        QVERIFY(!VWindowPlacement::Load(QStringLiteral("Mai-salvato"), back));
        QVERIFY(!VWindowPlacement::Save(QString(), p));
    }

    void parseRefusesDamagedText_data()
    {
        QTest::addColumn<QString>("text");
        QTest::newRow("empty") << "";
        // A complete text has five fields, as in the rows below; this one is a field short.
        QTest::newRow("four numbers") << "1,2,3,4";
        QTest::newRow("a word") << "1,2,tre,4,0";
        QTest::newRow("no width") << "1,2,0,4,0";
        QTest::newRow("negative height") << "1,2,3,-4,0";
    }
    void parseRefusesDamagedText()
    {
        QFETCH(QString, text);
        VWindowPlacement p;
        p.rect = QRect(1, 1, 1, 1);
        QVERIFY(!VWindowPlacement::Parse(text, p));
        // The rectangle was set beforehand, so a Parse that failed after writing some of the
        // fields would show here.
        QCOMPARE(p.rect, QRect(1, 1, 1, 1));
    }

    void fitKeepsTheWindowOnScreen_data()
    {
        QTest::addColumn<QRect>("stored");
        QTest::addColumn<QRect>("fitted");
        const QRect screen(0, 0, 1024, 768);
        QTest::newRow("inside stays") << QRect(100, 100, 400, 300) << QRect(100, 100, 400, 300);
        // The right edge may reach 1024, so the left one moves to 1024 - 400 = 624.
        QTest::newRow("beyond the right edge moves left") << QRect(900, 100, 400, 300) << QRect(624, 100, 400, 300);
        QTest::newRow("on a screen that went away") << QRect(-3000, -50, 400, 300) << QRect(0, 0, 400, 300);
        // The size is cut to 1024 by 768, which leaves 0,0 as the only position that fits.
        QTest::newRow("larger than the screen shrinks") << QRect(10, 10, 3000, 2000) << screen;
        // The size rises to the minimum of 200 by 150; the position still fits and stays.
        QTest::newRow("below the minimum grows") << QRect(10, 10, 50, 40) << QRect(10, 10, 200, 150);
    }
    void fitKeepsTheWindowOnScreen()
    {
        QFETCH(QRect, stored);
        QFETCH(QRect, fitted);
        QCOMPARE(VWindowPlacement::Fit(stored, QRect(0, 0, 1024, 768), QSize(200, 150)), fitted);
    }

    // With a frame around the window, the frame too stays on the screen:
    // the title bar of a window left on a larger screen is not lost above
    // the top edge, nor its buttons below the bottom one.
    void fitKeepsTheFrameOnScreen_data()
    {
        QTest::addColumn<QRect>("stored");
        QTest::addColumn<QRect>("fitted");
        // The margins are 10 left, 40 top, 10 right and 10 bottom on a 1366 by 768 screen. That
        // leaves 1366 - 20 = 1346 by 768 - 50 = 718 for the window itself, starting at 10,40.
        QTest::newRow("from a larger screen") << QRect(0, 0, 1920, 1080) << QRect(10, 40, 1346, 718);
        QTest::newRow("title bar above the top") << QRect(100, 0, 400, 300) << QRect(100, 40, 400, 300);
        // The lowest top edge is 768 - 10 - 300 = 458, which keeps the bottom border visible.
        QTest::newRow("bottom border below the edge") << QRect(100, 600, 400, 300) << QRect(100, 458, 400, 300);
        QTest::newRow("inside stays") << QRect(100, 100, 400, 300) << QRect(100, 100, 400, 300);
    }
    void fitKeepsTheFrameOnScreen()
    {
        QFETCH(QRect, stored);
        QFETCH(QRect, fitted);
        // The rectangles describe the window without its frame; QMargins takes the frame's widths
        // as left, top, right, bottom.
        QCOMPARE(VWindowPlacement::Fit(stored, QRect(0, 0, 1366, 768), QMargins(10, 40, 10, 10), QSize(200, 150)), fitted);
    }
};

VTEST_CLASS(tst_VWindowPlacement)
#include "tst_VWindowPlacement.moc"
