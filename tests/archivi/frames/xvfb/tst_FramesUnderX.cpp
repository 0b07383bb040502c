// The demo host's docking frames on a real X server: floating and docking
// back, switching frames, closing and reopening panes with mouse and keys,
// and the layout stored under the frame's key coming back at the next start.
// Offscreen has no windows of its own for floating panes; this test does.
#include "XvfbTestMain.h"
#include "VTestWorkWait.h"

#include "DemoFrameTable.h"
#include "DemoFramesHost.h"
#include "VDockPane.h"
#include "VDockPaneHost.h"
#include "VDockingPaneFrame.h"
#include "VDockingPaneFrameManager.h"
#include "VDockingPaneManagerLayout.h"
#include "VDockingPaneManagerWnd.h"
#include "VDockingPaneView.h"
#include "VRegistry.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QTemporaryDir>
#include <QTimer>
#include <QToolBar>
#include <QtTest>

#include <cstdlib>

namespace {

// ms: the longest a window may take to answer, the test function's own
// limit less a fifth (a loaded machine slows the X server as much as the
// program); a wait bound by it ends as soon as the window has answered.
const int kWait = VTestWorkWaitMs(5000);

VDockingPaneFrame *frameOf(DemoFramesHost &host, long id)
{
    return dynamic_cast<VDockingPaneFrame *>(host.GetArchive()->GetFrame(id));
}

VDockPane *paneOf(QWidget *window, long id)
{
    return window ? window->findChild<VDockPane *>(QStringLiteral("pane%1").arg(id)) : nullptr;
}

// A point on a pane's caption, left of its buttons.
QPoint caption(VDockPane *pane)
{
    const int top = pane->widget() ? pane->widget()->geometry().top() : 20;
    return QPoint(12, qMax(2, top / 2));
}

QAbstractButton *titleButton(VDockPane *pane, const char *name)
{
    return pane->findChild<QAbstractButton *>(QLatin1String(name));
}

// Double-clicks the caption and waits until the pane floats or docks.
bool toggleFloating(VDockPane *pane)
{
    QSignalSpy changed(pane, &QDockWidget::topLevelChanged);
    const bool was = pane->isFloating();
    QTest::mouseDClick(pane, Qt::LeftButton, {}, caption(pane));
    if (changed.isEmpty() && !changed.wait(kWait))
        return false;
    return pane->isFloating() != was;
}

void clickCommand(VDockingPaneFrame *frame, int command)
{
    for (QToolBar *bar : frame->findChildren<QToolBar *>()) {
        if (QAction *a = bar->findChild<QAction *>(QStringLiteral("cmd%1").arg(command))) {
            QTest::mouseClick(bar->widgetForAction(a), Qt::LeftButton);
            return;
        }
    }
}

} // namespace

class tst_FramesUnderX : public QObject {
    Q_OBJECT
    QTemporaryDir m_dir;

private slots:
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        VRegistry::SetConfigRoot(m_dir.path());
        VDockPaneHost::SetAnimationDuration(0);
    }
    // Each test starts from no stored layout.
    void init() { VRegistry::SetProfileName(QString::fromLatin1(QTest::currentTestFunction())); }

    void floatAPaneAndDockItBack()
    {
        DemoFramesHost host(1);
        host.show();
        QVERIFY(QTest::qWaitForWindowExposed(&host, kWait));
        VDockPane *chapters = paneOf(frameOf(host, 1), 101);
        QVERIFY(chapters && chapters->isVisible());

        QVERIFY(toggleFloating(chapters));
        QVERIFY(chapters->isWindow());
        QVERIFY(QTest::qWaitForWindowExposed(chapters, kWait));
        // Floating, the pane keeps its window and its frame's records.
        QCOMPARE(chapters->GetContent()->objectName(), QStringLiteral("chapters"));

        QVERIFY(toggleFloating(chapters));
        QVERIFY(!chapters->isWindow());
        QCOMPARE(frameOf(host, 1)->dockWidgetArea(chapters), Qt::LeftDockWidgetArea);
    }

    void switchFramesFromTheSection()
    {
        DemoFramesHost host(1);
        host.show();
        QVERIFY(QTest::qWaitForWindowExposed(&host, kWait));
        VDockingPaneView *view = host.GetPaneManager()->GetView();
        QTest::mouseClick(host.findChild<QWidget *>(QStringLiteral("group2")), Qt::LeftButton);
        QCOMPARE(view->currentWidget(), frameOf(host, 2));
        QVERIFY(frameOf(host, 1)->isHidden());
        QTest::mouseClick(host.findChild<QWidget *>(QStringLiteral("group1")), Qt::LeftButton);
        QCOMPARE(view->currentWidget(), frameOf(host, 1));
        QVERIFY(paneOf(frameOf(host, 1), 101)->isVisible());
    }

    void closeAPaneAndReopenIt()
    {
        DemoFramesHost host(1);
        host.show();
        // There is no window manager: the window takes the focus itself.
        QVERIFY(QTest::qWaitForWindowExposed(&host, kWait));
        host.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&host, kWait));
        VDockingPaneFrame *frame = frameOf(host, 1);
        VDockPane *chapters = paneOf(frame, 101);
        QTest::mouseClick(titleButton(chapters, "qt_dockwidget_closebutton"), Qt::LeftButton);
        QVERIFY(chapters->IsClosed());
        QVERIFY(!chapters->isVisible());

        // Alt+V opens the view menu; its first item shows the pane again.
        auto *menu = host.findChild<QMenu *>(QStringLiteral("menu-view"));
        QSignalSpy shown(menu, &QMenu::aboutToShow);
        QTest::keyClick(&host, Qt::Key_V, Qt::AltModifier);
        QVERIFY(!shown.isEmpty() || shown.wait(kWait));
        QVERIFY(QTest::qWaitForWindowExposed(menu, kWait));
        // Opened from the keyboard the menu may already stand on its first item.
        if (!menu->activeAction())
            QTest::keyClick(menu, Qt::Key_Down);
        QCOMPARE(menu->activeAction()->objectName(), QStringLiteral("cmd%1").arg(demoframes::Chapters));
        QTest::keyClick(menu, Qt::Key_Return);
        QVERIFY(!chapters->IsClosed());
        QVERIFY(chapters->isVisible());
        QVERIFY(chapters->HasValidWindow());

        // And its toolbar button closes and opens it as well.
        clickCommand(frame, demoframes::Chapters);
        QVERIFY(chapters->IsClosed());
        clickCommand(frame, demoframes::Chapters);
        QVERIFY(chapters->isVisible());
    }

    void theLayoutComesBackAtTheNextStart()
    {
        {
            DemoFramesHost host(1);
            host.show();
            QVERIFY(QTest::qWaitForWindowExposed(&host, kWait));
            VDockingPaneFrame *frame = frameOf(host, 1);
            QVERIFY(toggleFloating(paneOf(frame, 101)));
            QTest::mouseClick(titleButton(paneOf(frame, 102), "qt_dockwidget_closebutton"), Qt::LeftButton);
            QVERIFY(paneOf(frame, 102)->IsClosed());
        }
        // The frame stored its panes under the archive's and its own layout name.
        QByteArray state;
        QVERIFY(VDockingPaneManagerLayout::Load(QStringLiteral("Demo-Elenco"), 1, state));

        DemoFramesHost next(1);
        next.show();
        QVERIFY(QTest::qWaitForWindowExposed(&next, kWait));
        VDockingPaneFrame *frame = frameOf(next, 1);
        VDockPane *chapters = paneOf(frame, 101);
        QVERIFY(chapters->isFloating());
        QVERIFY(QTest::qWaitForWindowExposed(chapters, kWait));
        QVERIFY(chapters->HasValidWindow());
        QVERIFY(paneOf(frame, 102)->IsClosed());
        QVERIFY(!paneOf(frame, 103)->IsClosed());
    }
};

int main(int argc, char **argv)
{
    return RunUnderXvfb<tst_FramesUnderX>(argc, argv, "tst_frames_xvfb");
}

#include "tst_FramesUnderX.moc"
