/*
 * Exercises the replaceable factory behind progress objects, the clock rules for showing a
 * progress and pumping events, and the saving of pane layouts. The timing tests pass in a clock
 * that reads a local variable, so time moves only when the test changes it. Layouts go through a
 * real save, load and remove cycle, and damaged entries are written straight to the registry to
 * reach the loading checks.
 */
#include "vtest.h"

#include "VDockingPaneManagerLayout.h"
#include "VProgress.h"
#include "VProgressHeadless.h"
#include "VProgressTiming.h"
#include "VRegistry.h"

#include <QtTest>

// Progress kinds and timing, and the storage of pane arrangements.
class tst_VProgressFactory : public QObject {
    Q_OBJECT
private slots:
    void createGivesTheInstalledKind()
    {
        QVERIFY(dynamic_cast<VProgressHeadless *>(VProgress::Create().get()));
        int made = 0;
        // SetFactory returns the factory it replaces, kept here to be put back at the end. The
        // lambda refers to the local counter, so it must not stay installed after this test
        // returns.
        VProgress::Factory previous = VProgress::SetFactory([&] {
            ++made;
            auto p = std::make_unique<VProgressHeadless>();
            p->SetTitle(QStringLiteral("installata"));
            return p;
        });
        auto p = VProgress::Create();
        QCOMPARE(made, 1);
        QCOMPARE(static_cast<VProgressHeadless *>(p.get())->GetTitle(), QStringLiteral("installata"));
        // A factory that makes nothing still leaves the caller a progress.
        VProgress::SetFactory([] { return std::unique_ptr<VProgress>(); });
        QVERIFY(VProgress::Create());
        VProgress::SetFactory(previous);
    }

    void timingShowsOnlyPastTheDelay()
    {
        qint64 now = 1000;
        VProgressTiming timing(500, [&] { return now; });
        QVERIFY(!timing.ShouldShow());
        // The clock stands at 1499, one short of the delay of 500 counted from 1000. The next step
        // reaches 1500, and the exact delay already counts as past.
        now += 499;
        QVERIFY(!timing.ShouldShow());
        now += 1;
        QVERIFY(timing.ShouldShow());
        now += 1;
        QVERIFY(timing.ShouldShow());
        timing.Restart();
        QVERIFY(!timing.ShouldShow());
    }

    void timingPumpsAtMostEveryInterval()
    {
        qint64 now = 0;
        VProgressTiming timing(500, [&] { return now; });
        QVERIFY(!timing.ShouldPump());
        now = VProgressTiming::PumpInterval;
        QVERIFY(timing.ShouldPump());
        // A true answer starts a new interval, so asking again at the same moment gives false. The
        // call changes state and should be made once per decision.
        QVERIFY(!timing.ShouldPump());
        now += VProgressTiming::PumpInterval - 1;
        QVERIFY(!timing.ShouldPump());
        now += 1;
        QVERIFY(timing.ShouldPump());
    }

    void layoutsAreKeptByNameAndVersion()
    {
        // The length is given because the data starts with a zero byte, which would otherwise end
        // the string at once: three raw bytes, a blank and six letters make 10.
        const QByteArray state("\x00\x01\xff layout", 10);
        QVERIFY(VDockingPaneManagerLayout::Save(QStringLiteral("Elenco-3-v2"), 2, state));
        QByteArray loaded = "untouched";
        QVERIFY(VDockingPaneManagerLayout::Load(QStringLiteral("Elenco-3-v2"), 2, loaded));
        QCOMPARE(loaded, state);
        // Another version, another name or nothing stored: none.
        loaded = "untouched";
        QVERIFY(!VDockingPaneManagerLayout::Load(QStringLiteral("Elenco-3-v2"), 3, loaded));
        QVERIFY(!VDockingPaneManagerLayout::Load(QStringLiteral("Elenco-4-v2"), 2, loaded));
        QVERIFY(!VDockingPaneManagerLayout::Load(QString(), 2, loaded));
        QCOMPARE(loaded, QByteArray("untouched"));
        VDockingPaneManagerLayout::Remove(QStringLiteral("Elenco-3-v2"));
        QVERIFY(!VDockingPaneManagerLayout::Load(QStringLiteral("Elenco-3-v2"), 2, loaded));
    }

    void damagedLayoutsCountAsNone_data()
    {
        QTest::addColumn<QString>("stored");
        QTest::newRow("no version") << "AAEC";
        QTest::newRow("version not a number") << "x:AAEC";
        QTest::newRow("not base 64") << "1:@@@";
        // The version is fine here, but a state of no bytes is treated as nothing stored.
        QTest::newRow("empty state") << "1:";
    }
    void damagedLayoutsCountAsNone()
    {
        QFETCH(QString, stored);
        // Written without Save, which takes a version and a state and so could not produce these
        // texts. The load asks for version 1, so the rows starting with 1: fail on their data and
        // not on the version.
        VRegistry().WriteProfileString(VDockingPaneManagerLayout::Section(), QStringLiteral("Rotto"), stored);
        QByteArray loaded;
        QVERIFY(!VDockingPaneManagerLayout::Load(QStringLiteral("Rotto"), 1, loaded));
    }
};

VTEST_CLASS(tst_VProgressFactory)
#include "tst_VProgressFactory.moc"
