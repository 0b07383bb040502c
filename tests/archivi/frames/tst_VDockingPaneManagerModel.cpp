/*
 * Drives a test window through frame switches and reads the outcome from the pane manager: its
 * current view frame, its panes, and a log of the loads, saves and docking it was asked for. Each
 * test starts on a new window built by init, shows frames by id, and checks state or log lines.
 * Frame 10 is the usual start, with frame 11 as its link pane and frame 12 as the one switched to.
 * The last test needs no frames: it checks the docking geometry alone.
 */
#include "vtest.h"
#include "FrameModels.h"

#include "VDockingPaneNotify.h"

#include <QtTest>

namespace framemodels {

// The view area and the frames around it: switching frames with a locked
// frame, arrangements by key, default frame panes from links.
class tst_VDockingPaneManagerModel : public QObject {
    Q_OBJECT
    std::unique_ptr<ArchiveWindow> m_window;
    // Both pointers lead into the object m_window owns. They are set anew by init and must not be
    // used once cleanup has destroyed the window.
    TestPaneManager *m_pm = nullptr;
    TestManager *m_manager = nullptr;

    // Gives null while the frame is not built or after it was destroyed, so a test shows a frame
    // before using it. Asking by id each time also avoids keeping a pointer to a frame that a
    // switch may delete.
    TestFrame *frame(long id) const { return static_cast<TestFrame *>(m_manager->GetFrame(id)); }

private slots:
    void init()
    {
        m_window = std::make_unique<ArchiveWindow>();
        m_pm = &m_window->pm;
        m_manager = &m_window->manager;
    }
    void cleanup()
    {
        m_window.reset();
        // These settings are static and outlive the window; without the reset, the callback set by
        // one test would still rule the next ones.
        VDockingPaneFrameManager::SetSplitterSettings(nullptr, nullptr);
    }

    void withoutAnArrangementTheLinksGiveTheFramePanes()
    {
        m_manager->ShowFrame(10);
        QCOMPARE(m_pm->GetViewFrame(), frame(10));
        QCOMPARE(m_pm->GetFrameLayoutKey(), QStringLiteral("Elenco-10-v2"));
        QVERIFY(m_pm->m_log.contains("load Elenco-10-v2 v0"));
        // The link of frame 10 shows frame 11 as a pane, with the window
        // attached when the pane asks for it.
        QVERIFY(m_pm->m_log.contains("pane 11 0,0,300,120 dir 3 beside 0"));
        QCOMPARE(m_pm->pane(11)->m_frame, frame(11));
        QVERIFY(!m_pm->pane(11)->IsClosed());
        QVERIFY(frame(10)->view("CentralView")->m_heard.contains("LAYOUTDEFAULT 0"));
        QCOMPARE(m_pm->m_text, QString());
    }

    void switchingKeepsALockedFrameBeside()
    {
        m_manager->ShowFrame(10);
        frame(10)->DockingLock();
        QCOMPARE(frame(10)->IsDockingLock(), 1);
        // From here on the log holds only what the switches below cause. The count of 1 at the end
        // relies on this: the load from the first ShowFrame is gone, and only the one from the
        // return to frame 10 is left.
        m_pm->m_log.clear();
        m_manager->ShowFrame(12);
        QCOMPARE(m_pm->GetViewFrame(), frame(12));
        QCOMPARE(m_pm->GetLockedFrames(), QList<long>{10});
        // The arrangement of the frame that leaves is stored first.
        QVERIFY(m_pm->m_log.indexOf("save Elenco-10-v2 v0") < m_pm->m_log.indexOf("in view 12"));
        // The locked frame stands docked at the top at half its window's size.
        QVERIFY(m_pm->m_log.contains("pane 10 0,0,320,240 dir 2 beside 0"));
        QVERIFY(m_pm->m_log.contains("dock 10 dir 2"));
        QCOMPARE(m_pm->pane(10)->m_frame, frame(10));
        // Frame 10's own link pane went with the switch.
        QVERIFY(!m_pm->FindPane(11));

        // Back to frame 10: its pane goes, it takes the view area again.
        m_manager->ShowFrame(10);
        QCOMPARE(m_pm->GetViewFrame(), frame(10));
        QVERIFY(!m_pm->FindPane(10));
        QCOMPARE(m_pm->m_log.count("load Elenco-10-v2 v0"), 1);
    }

    void aLockedFrameClosedByTheUserIsNotShownAgain()
    {
        m_manager->ShowFrame(10);
        frame(10)->DockingLock();
        m_manager->ShowFrame(12);
        // Closing the locked frame's pane by its docking-lock command.
        frame(10)->DockingLock();
        QVERIFY(m_pm->pane(10)->IsClosed());
        QCOMPARE(frame(10)->IsDockingLock(), 0);
        // One more switch gives the manager a chance to dock its locked frames again, which must
        // no longer include frame 10.
        m_manager->ShowFrame(11);
        QVERIFY(m_pm->GetLockedFrames().isEmpty());
        // The pane may be gone, closed or in use for another frame; all three mean that frame 10
        // is not shown. The order matters, as pane(10) is asked only when FindPane has found one.
        QVERIFY(!m_pm->FindPane(10) || m_pm->pane(10)->IsClosed() || m_pm->pane(10)->m_frame != frame(10));
    }

    void withDestroyTheOldFrameIsBuiltAgain()
    {
        // The second callback answers true for destroying a frame when it leaves the view area. It
        // is set before the first frame is shown, and cleanup removes it.
        VDockingPaneFrameManager::SetSplitterSettings(nullptr, [] { return true; });
        m_manager->ShowFrame(10);
        m_manager->ShowFrame(12);
        QVERIFY(!frame(10));
        m_manager->ShowFrame(10);
        QVERIFY(frame(10));
        QCOMPARE(m_pm->GetViewFrame(), frame(10));
    }

    void aStoredArrangementIsLoadedInsteadOfTheDefault()
    {
        m_pm->m_saved.insert(QStringLiteral("Elenco-10-v2"), 0);
        m_manager->ShowFrame(10);
        // The load is logged without a stored arrangement too, so this line alone does not tell
        // the cases apart. The missing link pane and the missing LAYOUTDEFAULT do.
        QVERIFY(m_pm->m_log.contains("load Elenco-10-v2 v0"));
        QVERIFY(!m_pm->m_log.contains("pane 11 0,0,300,120 dir 3 beside 0"));
        QVERIFY(!frame(10)->view("CentralView")->m_heard.contains("LAYOUTDEFAULT 0"));
    }

    void messageInTheEmptyViewArea()
    {
        m_manager->ShowFrame(10);
        m_pm->SetViewMessage(QStringLiteral("Nessun archivio aperto"));
        QCOMPARE(m_pm->GetViewFrame(), nullptr);
        QCOMPARE(m_pm->m_text, QStringLiteral("Nessun archivio aperto"));
        QCOMPARE(m_pm->m_viewWindow, nullptr);
    }

    void canPaneDock_data()
    {
        QTest::addColumn<int>("x");
        QTest::addColumn<int>("y");
        QTest::addColumn<bool>("inside");
        QTest::addColumn<bool>("docks");
        QTest::addColumn<int>("direction");
        // Rectangle (100, 100) - (300, 200).
        QTest::newRow("near top and right: top is not beaten") << 295 << 105 << true << true << 2;
        QTest::newRow("nearer the right") << 298 << 110 << true << true << 1;
        QTest::newRow("near the bottom") << 150 << 190 << true << true << 3;
        QTest::newRow("near the left") << 103 << 150 << true << true << 0;
        // The nearest edges, top and bottom, are 50 away, too far to dock, while 10 was near
        // enough in the row for the bottom.
        QTest::newRow("middle") << 200 << 150 << true << false << -1;
        QTest::newRow("outside, inside asked") << 90 << 150 << true << false << -1;
        QTest::newRow("outside near the left") << 90 << 150 << false << true << 0;
        QTest::newRow("inside, outside asked") << 103 << 150 << false << false << -1;
    }
    void canPaneDock()
    {
        QFETCH(int, x);
        QFETCH(int, y);
        QFETCH(bool, inside);
        QFETCH(bool, docks);
        QFETCH(int, direction);
        // Starts at the value the rows expect when nothing docks, so a refusal must not leave a
        // direction behind.
        int dir = -1;
        QCOMPARE(VDockingPaneManagerModel::CanPaneDock(dir, {100, 100, 300, 200}, x, y, inside), docks);
        QCOMPARE(dir, direction);
    }
};

VTEST_CLASS(tst_VDockingPaneManagerModel)
} // namespace framemodels
#include "tst_VDockingPaneManagerModel.moc"
