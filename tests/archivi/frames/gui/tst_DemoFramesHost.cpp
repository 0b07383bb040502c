#include "vtest.h"
#include "FrameTestHost.h"
#include "GuiTestUtil.h"

#include "DemoFrameTable.h"
#include "DemoFramesHost.h"
#include "DemoViews.h"
#include "VDockPane.h"
#include "VDockingPaneControlMenu.h"
#include "VMenu.h"
#include "VDockingPaneFrame.h"
#include "VDockingPaneFrameManager.h"
#include "VDockingPaneManagerLayout.h"
#include "VDockingPaneManagerWnd.h"
#include "VDockingPaneView.h"
#include "VRegistry.h"
#include "VShortcutBar.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <QToolBar>
#include <QToolButton>
#include <QTreeWidget>
#include <QtTest>

namespace {

VDockingPaneFrame *frameOf(DemoFramesHost &host, long id)
{
    return dynamic_cast<VDockingPaneFrame *>(host.GetArchive()->GetFrame(id));
}

VDockPane *paneOf(QWidget *window, long id)
{
    return window ? window->findChild<VDockPane *>(QStringLiteral("pane%1").arg(id)) : nullptr;
}

bool isOpen(VDockPane *pane)
{
    return pane && !pane->IsClosed();
}


} // namespace

// The demo host's frames driven with clicks and keys, offscreen.
class tst_DemoFramesHost : public QObject {
    Q_OBJECT
private slots:
    // Each test starts from no stored layout.
    void init() { VRegistry::SetProfileName(QString::fromLatin1(QTest::currentTestFunction())); }

    void theFirstFrameIsBuiltWithItsPanes()
    {
        DemoFramesHost host(1);
        host.show();
        QVERIFY(QTest::qWaitForWindowExposed(&host));
        VDockingPaneFrame *frame = frameOf(host, 1);
        QVERIFY(frame);
        QCOMPARE(host.GetPaneManager()->GetView()->currentWidget(), frame);
        QVERIFY(!frame->isWindow());
        // The central view, a left pane, two tabbed panes and a nested frame
        // with panes of its own.
        QCOMPARE(frame->centralWidget()->objectName(), QStringLiteral("description"));
        QVERIFY(isOpen(paneOf(frame, 101)));
        QCOMPARE(paneOf(frame, 101)->windowTitle(), QStringLiteral("Capitoli"));
        QCOMPARE(frame->tabifiedDockWidgets(paneOf(frame, 102)), QList<QDockWidget *>{paneOf(frame, 103)});
        QWidget *nested = frame->findChild<QWidget *>(QStringLiteral("nested104"));
        QVERIFY(nested && paneOf(frame, 104)->isAncestorOf(nested));
        QVERIFY(isOpen(paneOf(nested, 105)) && isOpen(paneOf(nested, 106)));
        // The main view heard of the frame.
        auto *description = frame->findChild<DemoDescriptionView *>();
        QVERIFY(description->Heard().startsWith(QStringLiteral("CREATE")));
        QVERIFY(description->Heard().contains(QStringLiteral("SHOW")));
    }

    void controlMenuOfAMenuResource()
    {
        DemoFramesHost host(1);
        VDockingPaneFrame *frame = frameOf(host, 1);
        // The frame's own menu; its commands go to the frame, as its main
        // view names no other owner.
        std::unique_ptr<QMenu> menu(VDockingPaneCreateControlMenu(demoframes::Module(), 601, frame));
        QVERIFY(menu);
        QCOMPARE(menu->title(), QStringLiteral("Elenco prezzi"));
        QVERIFY(!VDockingPaneCreateControlMenu(demoframes::Module(), 9999, frame));
        bool failed = false;
        whenPopupOpensChoose(1, &failed);
        VMenu::TrackPopup(menu.get(), frame, QPoint(10, 10));
        QVERIFY(!failed);
        QVERIFY(paneOf(frame, 101)->IsClosed());
        // The frame's toolbar names its buttons after what they show.
        auto *bar = frame->findChild<QToolBar *>(QStringLiteral("toolbar601"));
        QCOMPARE(bar->findChild<QAction *>(QStringLiteral("cmd%1").arg(demoframes::Chapters))->text(), QStringLiteral("Mostra &capitoli"));
    }

    void toolbarAndMenuTogglePanes()
    {
        DemoFramesHost host(1);
        host.show();
        QVERIFY(QTest::qWaitForWindowActive(&host));
        VDockingPaneFrame *frame = frameOf(host, 1);
        ClickFrameCommand(frame, demoframes::Chapters);
        QVERIFY(paneOf(frame, 101)->IsClosed());
        ClickFrameCommand(frame, demoframes::Chapters);
        QVERIFY(isOpen(paneOf(frame, 101)));
        // The tab group's command closes its open members.
        ClickFrameCommand(frame, demoframes::Sheets);
        QVERIFY(paneOf(frame, 102)->IsClosed() && paneOf(frame, 103)->IsClosed());

        // The pane menu control: its first item is "Mostra Capitoli".
        bool failed = false;
        whenPopupOpensChoose(1, &failed);
        auto *view = host.findChild<QMenu *>(QStringLiteral("menu-view"));
        view->exec(host.mapToGlobal(QPoint(10, 30)));
        QVERIFY(!failed);
        QVERIFY(paneOf(frame, 101)->IsClosed());
    }

    void sectionSwitchesFramesAndTheLockedFrameStaysBeside()
    {
        DemoFramesHost host(1);
        host.show();
        QVERIFY(QTest::qWaitForWindowActive(&host));
        VDockingPaneFrame *first = frameOf(host, 1);
        // Docking lock from the host's toolbar reaches the frame in the view.
        auto *hostBar = host.findChild<QToolBar *>(QStringLiteral("toolbar100"));
        QTest::mouseClick(hostBar->widgetForAction(hostBar->findChild<QAction *>(QStringLiteral("cmd49500"))), Qt::LeftButton);
        QCOMPARE(first->IsDockingLock(), 1);
        // The task panel's caption of "Capitolati" shows that frame.
        QTest::mouseClick(host.findChild<QWidget *>(QStringLiteral("group2")), Qt::LeftButton);
        VDockingPaneFrame *second = frameOf(host, 2);
        QVERIFY(second);
        QCOMPARE(host.GetPaneManager()->GetView()->currentWidget(), second);
        // The locked frame stands beside it, in a pane of the host.
        VDockPane *beside = paneOf(&host, 1);
        QVERIFY(isOpen(beside));
        QVERIFY(beside->isAncestorOf(first));
        QVERIFY(host.GetPaneManager()->GetLockedFrames().contains(1));
    }

    void treeAndShortcutBarShowTheChosenFrame()
    {
        {
            DemoFramesHost host(0);
            host.show();
            QVERIFY(QTest::qWaitForWindowExposed(&host));
            auto *tree = host.findChild<QTreeWidget *>(QStringLiteral("VDockingPaneSectionTree"));
            QTreeWidgetItem *tables = tree->topLevelItem(2);
            QCOMPARE(tables->text(0), QStringLiteral("Tabelle"));
            tables->setExpanded(true);
            QTreeWidgetItem *categories = tables->child(0);
            QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, tree->visualItemRect(categories).center());
            QCOMPARE(host.GetPaneManager()->GetView()->currentWidget(), frameOf(host, 4));
        }
        DemoFramesHost host(2);
        host.show();
        QVERIFY(QTest::qWaitForWindowExposed(&host));
        QTest::mouseClick(host.findChild<QToolButton *>(QStringLiteral("shortcut5")), Qt::LeftButton);
        QCOMPARE(host.GetPaneManager()->GetView()->currentWidget(), frameOf(host, 5));
    }

    void layoutsComeBackAtTheNextStart()
    {
        {
            DemoFramesHost host(1);
            host.show();
            QVERIFY(QTest::qWaitForWindowActive(&host));
            ClickFrameCommand(frameOf(host, 1), demoframes::Chapters);
        }
        // Stored under the archive's layout name and the frame's.
        QByteArray state;
        QVERIFY(VDockingPaneManagerLayout::Load(QStringLiteral("Demo-Elenco"), 1, state));
        DemoFramesHost again(1);
        again.show();
        QVERIFY(QTest::qWaitForWindowExposed(&again));
        VDockingPaneFrame *frame = frameOf(again, 1);
        QVERIFY(paneOf(frame, 101)->IsClosed());
        QVERIFY(isOpen(paneOf(frame, 102)));
        // The repair puts the default panes back.
        ClickFrameCommand(frame, demoframes::Repair);
        QVERIFY(isOpen(paneOf(frame, 101)));
    }
};

VTEST_CLASS(tst_DemoFramesHost)
#include "tst_DemoFramesHost.moc"
