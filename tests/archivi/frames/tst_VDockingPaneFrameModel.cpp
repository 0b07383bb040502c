/*
 * Shows one frame with a nested frame inside an archive window and checks how its pane list turns
 * into views, panes, captions, commands and stored layouts. Tests get the frame from showA, send
 * it commands through OnCmdMsg or notifications through OnDockingPaneNotify, then read the pane
 * log and the messages its views heard. The outer and the nested frame each keep their own panes,
 * so a check must look in the right one. Held keys and splitter settings are shared state that has
 * to be put back.
 */
#include "vtest.h"
#include "FrameModels.h"

#include "VClipboard.h"
#include "VCmdUI.h"
#include "VCommandKeyState.h"
#include "VDockingPaneNotify.h"
#include "VPromptScript.h"

#include <QtTest>

namespace framemodels {

// A frame built from its pane list, its default panes, its commands and
// layouts, without widgets.
class tst_VDockingPaneFrameModel : public QObject {
    Q_OBJECT
    std::unique_ptr<ArchiveWindow> m_window;
    // Both pointers lead into the window that init creates. They are valid only until cleanup
    // destroys it.
    TestPaneManager *m_pm = nullptr;
    TestManager *m_manager = nullptr;

    // Shows frame 10 and returns the manager's own frame for it, so repeated use gives the frame
    // already built. Settings that shape the default panes, such as SetCanDockingLock, must be
    // made before this call.
    TestFrame *showA()
    {
        m_manager->ShowFrame(10);
        return static_cast<TestFrame *>(m_manager->GetFrame(10));
    }
    // Returns the first entry with this id, or null when the list ends without one. Panes of the
    // nested frame, such as 210, stand in the same list and are found too.
    static const P *entry(int paneId)
    {
        for (const P *e = panesA; e->nType != P::End; ++e) {
            if (e->nPaneID == paneId)
                return e;
        }
        return nullptr;
    }
    // Passing a VCmdUI asks for the command's state, while the tests pass null to carry the
    // command out. An enabled, ticked command reads "on+checked", and one the frame does not
    // handle reads "unhandled".
    static QString state(TestFrame *frame, int command)
    {
        VCmdUI ui(command);
        if (!frame->OnCmdMsg(command, &ui))
            return QStringLiteral("unhandled");
        return QString::fromLatin1(ui.IsEnabled() ? "on" : "off") + (ui.GetCheck() ? "+checked" : "");
    }

private slots:
    void init()
    {
        m_window = std::make_unique<ArchiveWindow>();
        m_pm = &m_window->pm;
        m_manager = &m_window->manager;
        // Held keys are kept in static state, so a key left down by one test would change what
        // commands do in the next.
        VCommandKeyState::Reset();
    }
    void cleanup()
    {
        m_window.reset();
    }

    void buildingWalksThePaneList()
    {
        TestFrame *frame = showA();
        QVERIFY(frame && frame->m_built);
        QCOMPARE(frame->GetTitle(), QStringLiteral("Articoli"));
        QCOMPARE(frame->GetLayoutName(), QStringLiteral("Elenco"));
        // The first view after the head and after a nested frame's begin get
        // the central view's control id, whatever their pane id.
        QCOMPARE(frame->view("CentralView")->m_controlId, int(P::CentralViewPaneID));
        QCOMPARE(frame->view("List")->m_controlId, 201);
        QCOMPARE(frame->view("NestedView")->m_controlId, int(P::CentralViewPaneID));
        QCOMPARE(frame->view("NestedList")->m_controlId, 210);
        QCOMPARE(frame->GetMainView(), frame->view("CentralView"));
        QCOMPARE(frame->GetView(&tabBClass), frame->view("TabB"));
        QCOMPARE(frame->GetPaneID(&nestedListClass), 210u);
        QCOMPARE(frame->TestPaneWndInfo(&viewClass), 0);

        // Names from the menus: the frame's, the group's, the nested frame's.
        QCOMPARE(frame->GetName(entry(201)), QStringLiteral("Elenco"));
        QCOMPARE(frame->GetName(entry(203)), QStringLiteral("Scheda B"));
        QCOMPARE(frame->GetName(entry(208)), QStringLiteral("Dettagli"));
        QCOMPARE(frame->GetName(entry(210)), QStringLiteral("Elenco interno"));

        // Each record names the frame whose panes hold its pane.
        VDockingPaneFrameModel::PaneWndInfo info;
        QVERIFY(frame->GetPaneWndInfo(entry(208), info));
        QCOMPARE(info.pFrame, static_cast<VDockingPaneFrameBaseModel *>(frame));
        QVERIFY(frame->GetPaneWndInfo(&nestedListClass, info));
        QCOMPARE(info.pFrame, static_cast<VDockingPaneFrameBaseModel *>(frame->nested()));
        QCOMPARE(frame->GetFrames().size(), 2);
        QCOMPARE(frame->nested()->GetActiveView(), frame->view("NestedView"));

        // The main view hears of the frame before its panes are laid out.
        const QStringList heard = frame->view("CentralView")->m_heard;
        QCOMPARE(heard.mid(0, 2), (QStringList{"CREATE 0", "LOADTOOLBAR 0"}));
    }

    void defaultPanes()
    {
        // Set before the frame is built, so that optional pane 206 is left out. With 1, the
        // command of that pane reads "on+checked" in commandStates.
        m_manager->SetCanDockingLock(0);
        TestFrame *frame = showA();
        const QStringList log = frame->m_panes.m_log;
        // The tab group: the second and third panes tabbed with the first,
        // which is selected.
        QVERIFY(log.contains("tab 203 with 202"));
        QVERIFY(log.contains("tab 204 with 202"));
        // Compares positions, since the group's first pane must be selected after the last tab has
        // joined. A missing entry gives -1 and fails as well.
        QVERIFY(log.indexOf("select 202") > log.indexOf("tab 204 with 202"));
        QVERIFY(log.contains("pane 205 0,0,100,100 dir 1 beside 201"));
        // The central view stays in the client area; the optional pane needs
        // the docking lock.
        QVERIFY(!frame->m_panes.FindPane(P::CentralViewPaneID));
        QVERIFY(!frame->m_panes.FindPane(206));
        // Not visible at start, and refused by the rights: closed.
        QVERIFY(frame->IsPaneClosed(entry(204)));
        // Both 204 and 207 are closed, and this flag tells them apart: 204 can be opened by its
        // command, 207 cannot because the rights refuse it.
        QVERIFY(!frame->IsPaneHide(entry(204)));
        QVERIFY(frame->IsPaneClosed(entry(207)));
        QVERIFY(frame->IsPaneHide(entry(207)));
        QVERIFY(!frame->IsPaneClosed(entry(202)));
        // A nested frame's panes are its own.
        QVERIFY(frame->nested()->m_panes.FindPane(210));
        QVERIFY(!frame->m_panes.FindPane(210));
        QVERIFY(frame->m_panes.FindPane(208));
        // Windows are attached when a pane asks; a pane without command is fixed.
        QCOMPARE(frame->m_panes.pane(201)->m_window, frame->view("List"));
        QCOMPARE(frame->m_panes.pane(205)->m_options, 7);
        QCOMPARE(frame->m_panes.pane(201)->m_options, 0);
        // Pane 201 takes its icon id from its command, 32201. Pane 205 has no command and gets 700
        // instead.
        QCOMPARE(frame->m_panes.pane(201)->m_iconId, 32201L);
        QCOMPARE(frame->m_panes.pane(205)->m_iconId, 700L);
        // The lock count of the panes must be back at zero once the frame is built.
        QCOMPARE(frame->m_panes.m_locks, 0);
        // A hidden pane is never opened by its command.
        frame->OnCmdMsg(32207, nullptr);
        QVERIFY(frame->IsPaneClosed(entry(207)));
    }

    void commandStates_data()
    {
        QTest::addColumn<int>("command");
        QTest::addColumn<int>("canLock");
        QTest::addColumn<QString>("expected");
        QTest::newRow("open pane") << 32201 << 1 << "on+checked";
        QTest::newRow("closed pane") << 32204 << 1 << "on";
        QTest::newRow("pane refused by the rights") << 32207 << 1 << "off";
        QTest::newRow("tab group with an open member") << 32210 << 1 << "on+checked";
        QTest::newRow("optional pane, lock allowed") << 32206 << 1 << "on+checked";
        QTest::newRow("optional pane, no lock") << 32206 << 0 << "off";
        // The two link rows differ only in canLock, because that setting also decides whether the
        // linked frame is already shown when this one opens.
        QTest::newRow("link to a frame not shown") << 32220 << 0 << "on";
        QTest::newRow("link to a frame shown") << 32220 << 1 << "on+checked";
        QTest::newRow("nested frame's pane") << 32211 << 1 << "on+checked";
        QTest::newRow("docking lock") << 49500 << 1 << "on";
        // Without permission the command is not handled at all, which differs from being handled
        // and disabled as in the rows marked "off".
        QTest::newRow("docking lock not allowed") << 49500 << 0 << "unhandled";
        QTest::newRow("repair") << 49503 << 1 << "on";
        QTest::newRow("another command") << 57634 << 1 << "unhandled";
    }
    void commandStates()
    {
        QFETCH(int, command);
        QFETCH(int, canLock);
        QFETCH(QString, expected);
        m_manager->SetCanDockingLock(canLock);
        TestFrame *frame = showA();
        m_pm->SetViewFrame(frame);
        QCOMPARE(state(frame, command), expected);
    }

    void controlCaptions_data()
    {
        QTest::addColumn<int>("command");
        QTest::addColumn<bool>("nested");
        QTest::addColumn<QString>("caption");
        // A pane's name loses its capital after the verb, so "Elenco" becomes "elenco". Tab
        // groups, nested frames and links keep theirs, as in "Mostra Schede".
        QTest::newRow("pane, lower case") << 32201 << false << "Mostra elenco";
        QTest::newRow("tab group: its menu's title") << 32210 << false << "Mostra Schede";
        QTest::newRow("nested frame") << 710 << false << "Mostra Dettagli";
        QTest::newRow("link: the linked frame's name") << 32220 << false << "Mostra Voci";
        QTest::newRow("a nested frame's pane") << 32211 << true << "Mostra elenco interno";
        QTest::newRow("no such command") << 57634 << false << "";
    }
    void controlCaptions()
    {
        QFETCH(int, command);
        QFETCH(bool, nested);
        QFETCH(QString, caption);
        TestFrame *frame = showA();
        QString shown;
        // The holder is the frame whose own panes contain the command, so 32211 is looked up with
        // the nested frame. The cast gives both branches a common pointer type.
        const VDockingPaneFrameBaseModel *holder = nested ? static_cast<VDockingPaneFrameBaseModel *>(frame->nested()) : frame;
        // An empty expected caption also stands for a return value of false, so the row without a
        // command needs no column of its own.
        QCOMPARE(frame->GetControlCaption(holder, command, shown), !caption.isEmpty());
        QCOMPARE(shown, caption);
        // A command the rights refuse has no button.
        QCOMPARE(frame->CanShowControl(32207), false);
        QCOMPARE(frame->CanShowControl(32201), true);
    }

    void tabGroupCommandClosesThenOpensAll()
    {
        TestFrame *frame = showA();
        QVERIFY(!frame->IsPaneClosed(entry(202)));
        QVERIFY(frame->IsPaneClosed(entry(204)));
        // The group starts mixed, with 202 open and 204 closed. One open member is enough for the
        // command to close them all.
        QVERIFY(frame->OnCmdMsg(32210, nullptr));
        QVERIFY(frame->IsPaneClosed(entry(202)) && frame->IsPaneClosed(entry(203)));
        QCOMPARE(state(frame, 32210), QStringLiteral("on"));
        frame->m_panes.m_log.clear();
        // With no member open, the command opens all three, including 204, which was closed at the
        // start, and selects the first pane again. The log was cleared so that its last entry
        // belongs to this call.
        QVERIFY(frame->OnCmdMsg(32210, nullptr));
        QVERIFY(!frame->IsPaneClosed(entry(202)) && !frame->IsPaneClosed(entry(203)) && !frame->IsPaneClosed(entry(204)));
        QCOMPARE(frame->m_panes.m_log.last(), QStringLiteral("select 202"));
    }

    void paneCommandsToggleAndFloat()
    {
        TestFrame *frame = showA();
        frame->OnCmdMsg(32201, nullptr);
        QVERIFY(frame->IsPaneClosed(entry(201)));
        frame->OnCmdMsg(32201, nullptr);
        QVERIFY(!frame->IsPaneClosed(entry(201)));
        frame->FloatPane(entry(203));
        QCOMPARE(frame->m_panes.m_log.last(), QStringLiteral("float 203 350,250,650,550"));
        // A pane destroyed by its manager is made again by its command.
        frame->m_panes.DestroyPane(frame->m_panes.FindPane(201));
        frame->OnCmdMsg(32201, nullptr);
        QVERIFY(frame->m_panes.FindPane(201));
        QCOMPARE(frame->m_panes.pane(201)->m_title, QStringLiteral("Elenco"));
    }

    void linkCommandShowsAndClosesTheLinkedFrame()
    {
        TestFrame *frame = showA();
        m_pm->SetViewFrame(frame);
        // The linked frame is visible as soon as this one is shown, so the first command closes it
        // and the second brings it back.
        QVERIFY(m_manager->IsFrameVisible(11));
        frame->OnCmdMsg(32220, nullptr);
        QVERIFY(!m_manager->IsFrameVisible(11));
        frame->OnCmdMsg(32220, nullptr);
        QVERIFY(m_manager->IsFrameVisible(11));
    }

    void heldF11OrF12GivesTheCommandsLink()
    {
        // Created before the command runs, so that it can collect the text of the prompt the
        // command opens.
        VPromptScript prompt;
        TestFrame *frame = showA();
        VCommandKeyState::SetKeyDown(VCommandKeyState::KeyF11, true);
        QVERIFY(frame->OnCmdMsg(32201, nullptr));
        VCommandKeyState::Reset();
        // While the key is held the command is not carried out: pane 201 stays open, and a link
        // naming the command goes to the clipboard and the prompt.
        QVERIFY(!frame->IsPaneClosed(entry(201)));
        QCOMPARE(VClipboard::GetText(), QStringLiteral("quarzel:appcmd(32201)"));
        QCOMPARE(prompt.Texts(), QStringList{"quarzel:appcmd(32201)"});
    }

    void dockingLockAndRepair()
    {
        TestFrame *frame = showA();
        m_pm->SetViewFrame(frame);
        View *main = frame->view("CentralView");
        // Building the frame already sent messages to the main view. Clearing them leaves just the
        // two lock changes to compare.
        main->m_heard.clear();
        frame->OnCmdMsg(49500, nullptr);
        QCOMPARE(frame->IsDockingLock(), 1);
        QCOMPARE(state(frame, 49500), QStringLiteral("on+checked"));
        frame->OnCmdMsg(49500, nullptr);
        QCOMPARE(main->m_heard, (QStringList{"LOCK 1", "LOCK 0"}));

        main->m_heard.clear();
        frame->OnCmdMsg(32201, nullptr); // closed by the user
        // The repair destroys the panes and makes the default ones again, so pane 201 is open
        // although it had just been closed. The main view then hears the layout messages, and the
        // main window gets command 49506.
        frame->OnCmdMsg(49503, nullptr);
        QVERIFY(!frame->IsPaneClosed(entry(201)));
        QVERIFY(frame->m_panes.m_log.contains("destroy pane 201"));
        QCOMPARE(main->m_heard.mid(main->m_heard.size() - 2), (QStringList{"LAYOUTLOAD 0", "LAYOUTRESTORE 0"}));
        QCOMPARE(frame->m_mainWindowCommands, QList<int>{49506});
    }

    void layoutsAreStoredOnceWhenHidden()
    {
        // CreateFrame builds without showing, unlike showA, which is what the first check needs.
        auto *frame = static_cast<TestFrame *>(m_manager->CreateFrame(10));
        // Built, never shown: nothing to store yet.
        frame->SaveLayout(0);
        QVERIFY(frame->m_panes.m_saved.isEmpty());
        frame->LoadLayout();
        frame->OnDockingHide();
        // The second hide finds nothing new to store, so each layout is saved once, the nested
        // frame's under its own name. Showing the frame again makes the next hide save a second
        // time.
        frame->OnDockingHide();
        QCOMPARE(frame->m_panes.m_log.count("save Elenco-Elenco v2"), 1);
        QCOMPARE(frame->nested()->m_panes.m_log.count("save Elenco-Dettaglio v2"), 1);
        frame->OnDockingShow();
        frame->OnDockingHide();
        QCOMPARE(frame->m_panes.m_log.count("save Elenco-Elenco v2"), 2);
        QVERIFY(frame->IsPaneClosed(entry(201)));
    }

    void rightClickOpensTheHoldersMenu()
    {
        TestFrame *frame = showA();
        VDockingPaneNotify notify;
        notify.pane = frame->nested()->m_panes.FindPane(210);
        // The outer frame receives the notification, but pane 210 belongs to the nested frame, so
        // the menu has to be opened for that one.
        QCOMPARE(frame->OnDockingPaneNotify(VDockingPaneNotify::RightClick, notify), 1L);
        QCOMPARE(frame->m_menus, QList<VDockingPaneFrameBaseModel *>{frame->nested()});
        // The central view of the outer frame is asked first, even for a nested pane. Its answer
        // of 1 keeps the menu from opening, so the count stays at 1.
        frame->view("CentralView")->m_answer = 1;
        frame->OnDockingPaneNotify(VDockingPaneNotify::RightClick, notify);
        QCOMPARE(frame->m_menus.size(), 1);
    }

    void splitterLockRefusesPaneMoves()
    {
        TestFrame *frame = showA();
        // A lock that is always on, with no callback for destroying. cleanup does not restore
        // these settings in this class, so the test removes them itself before its second half.
        VDockingPaneFrameManager::SetSplitterSettings([] { return true; }, nullptr);
        VDockingPaneNotify notify;
        notify.pane = frame->m_panes.FindPane(201);
        notify.action = 0;
        // The frame answers 0 when it refuses a move and 1 when it allows it, whereas the manager
        // answers 1 in both cases.
        QCOMPARE(frame->OnDockingPaneNotify(VDockingPaneNotify::Action, notify), 0L);
        QVERIFY(notify.cancel);
        VDockingPaneFrameManager::SetSplitterSettings(nullptr, nullptr);
        // The refused call left the flag set. It is cleared so that the last check shows the
        // second call did not set it.
        notify.cancel = false;
        QCOMPARE(frame->OnDockingPaneNotify(VDockingPaneNotify::Action, notify), 1L);
        QVERIFY(!notify.cancel);
    }
};

VTEST_CLASS(tst_VDockingPaneFrameModel)
} // namespace framemodels
#include "tst_VDockingPaneFrameModel.moc"
