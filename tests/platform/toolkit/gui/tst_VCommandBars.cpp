/*
 * Drives command bars, key tracking, a task panel and a shortcut bar through shown widgets and
 * simulated input. The first test builds a toolbar and a menu bar from one small menu, lets the
 * focused view answer for two of its three commands, and reads the outcome from the actions' state
 * and from the view's list of commands run. Button state is only read after an UpdateCommandUI
 * call, so a change of focus or text is followed by one. The other tests stand alone, each with
 * its own widget.
 */
#include "vtest.h"
#include "GuiTestUtil.h"

#include "VCmdTarget.h"
#include "VCmdUI.h"
#include "VCommandKeyState.h"
#include "VMenuResource.h"
#include "VToolBarResource.h"
#include "VCommandBars.h"
#include "VCommandKeyFilter.h"
#include "VShortcutBar.h"
#include "VTaskPanel.h"

#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QToolBar>
#include <QToolButton>
#include <QtTest>

namespace {

// A view that handles copy, and paste only when it holds text.
class View : public QLineEdit, public VCmdTarget {
public:
    QList<int> ran;
    bool OnCmdMsg(int id, VCmdUI *update) override
    {
        // Any other id is declined with false, which is what leaves 57636 disabled in the toolbar
        // test.
        if (id != 57634 && id != 57637)
            return false;
        // One method serves both question and execution: with an update object it only sets the
        // enabled state, and with null it records a run. State queries therefore never show up in
        // ran.
        if (update)
            update->Enable(id == 57634 || !text().isEmpty());
        else
            ran << id;
        return true;
    }
};

VMenuResource names()
{
    // The text after the tab is the shortcut and the ampersand marks the mnemonic; the toolbar
    // test checks that neither remains in the button's text.
    return VMenuResource(700, {VMenuItem::MakePopup(QStringLiteral("&Modifica"), QString(),
                                                    {VMenuItem::MakeCommand(57634, QStringLiteral("&Copia\tCtrl+C")),
                                                     VMenuItem::MakeCommand(57637, QStringLiteral("&Incolla\tCtrl+V")),
                                                     VMenuItem::MakeCommand(57636, QStringLiteral("&Trova"))})});
}

} // namespace

// Command bars over the route; the task panel and the shortcut bar with clicks.
class tst_VCommandBars : public QObject {
    Q_OBJECT
private slots:
    void toolbarButtonsFollowTheFocusedView()
    {
        QMainWindow window;
        auto *view = new View;
        window.setCentralWidget(view);
        VCommandBars bars(&window);
        const VMenuResource menu = names();
        // The toolbar resource holds only ids, so the buttons' captions and shortcuts have to come
        // from the menu passed along with it.
        QToolBar *bar = bars.AddToolBar(VToolBarResource(700, {57634, 0, 57637, 57636}), QStringLiteral("Standard"), &menu);
        bars.LoadMenuBar(menu);
        window.show();
        // Keyboard focus takes effect only in an active window, so being merely exposed would not
        // be enough here.
        QVERIFY(QTest::qWaitForWindowActive(&window));
        view->setFocus();
        bars.UpdateCommandUI();

        // The actions are found by object name, "cmd" followed by the command id.
        auto *copy = bar->findChild<QAction *>(QStringLiteral("cmd57634"));
        auto *paste = bar->findChild<QAction *>(QStringLiteral("cmd57637"));
        auto *find = bar->findChild<QAction *>(QStringLiteral("cmd57636"));
        QCOMPARE(copy->text(), QStringLiteral("Copia"));
        QCOMPARE(copy->shortcut(), QKeySequence(QStringLiteral("Ctrl+C")));
        QVERIFY(copy->isEnabled());
        // The view is still empty, so it answers for paste but disables it.
        QVERIFY(!paste->isEnabled());
        QVERIFY(!find->isEnabled()); // nobody handles it

        QTest::keyClicks(view, QStringLiteral("abc"));
        bars.UpdateCommandUI();
        QVERIFY(paste->isEnabled());
        QTest::mouseClick(bar->widgetForAction(paste), Qt::LeftButton);
        QCOMPARE(view->ran, QList<int>{57637});

        // The menu bar's popup asks the same route when it opens.
        bool failed = false;
        // The choice is arranged beforehand because exec runs its own event loop and returns only
        // once the popup has closed.
        whenPopupOpensChoose(1, &failed);
        window.menuBar()->actions().first()->menu()->exec(QPoint(10, 10));
        QVERIFY(!failed);
        // Copy joins the paste recorded by the earlier toolbar click, so the list shows both
        // routes in order.
        QCOMPARE(view->ran, (QList<int>{57637, 57634}));

        std::unique_ptr<QMenu> customize(bars.CreateCustomizeMenu());
        QVERIFY(customize);
        QVERIFY(!customize->actions().isEmpty());
    }

    // The link text depends on the key held at that moment: F12 gives sezcmd and F11 gives appcmd.
    // The state is read through static calls, so each key is released before the next is pressed
    // and none is held at the end.
    void keysF11AndF12AreTracked()
    {
        VCommandKeyFilter::Install();
        QLineEdit edit;
        edit.show();
        QVERIFY(QTest::qWaitForWindowActive(&edit));
        QTest::keyPress(&edit, Qt::Key_F12);
        QCOMPARE(VCommandKeyState::LinkText(7), QStringLiteral("quarzel:sezcmd(7)"));
        QTest::keyRelease(&edit, Qt::Key_F12);
        QTest::keyPress(&edit, Qt::Key_F11);
        QCOMPARE(VCommandKeyState::LinkText(7), QStringLiteral("quarzel:appcmd(7)"));
        QTest::keyRelease(&edit, Qt::Key_F11);
        QVERIFY(!VCommandKeyState::IsLinkMode());
    }

    void taskPanelPressesGoToTheHandlerFirst()
    {
        VTaskPanel panel;
        panel.resize(240, 400);
        QList<QPair<int, int>> pressed;
        // The handler captures this by reference, so changing it later changes the answer given to
        // the next press.
        bool take = false;
        panel.SetPressHandler([&](int g, int i) {
            pressed.append({g, i});
            return take;
        });
        const int g = panel.Model().AddGroup(10, QStringLiteral("Elenco prezzi"));
        VTaskPanelModel::Item link;
        link.caption = QStringLiteral("Articoli");
        VTaskPanelModel::Item off = link;
        off.caption = QStringLiteral("Stampa");
        off.enabled = false;
        panel.Model().SetItems(g, {link, off});
        panel.show();
        QVERIFY(QTest::qWaitForWindowExposed(&panel));

        // Not taken: the caption expands its group.
        QTest::mouseClick(panel.GetItemWidget(g, -1), Qt::LeftButton);
        QVERIFY(panel.Model().GetGroup(g).expanded);
        // The item can be clicked only because the caption click before it expanded the group.
        QWidget *item = panel.GetItemWidget(g, 0);
        QVERIFY(item && item->isVisible());
        QVERIFY(!panel.GetItemWidget(g, 1)->isEnabled());
        QTest::mouseClick(item, Qt::LeftButton);
        // Taken: the caption leaves the group as it is.
        take = true;
        QTest::mouseClick(panel.GetItemWidget(g, -1), Qt::LeftButton);
        QVERIFY(panel.Model().GetGroup(g).expanded);
        // Index -1 stands for the caption. All three presses reach the handler, whether it takes
        // them or not.
        QCOMPARE(pressed, (QList<QPair<int, int>>{{0, -1}, {0, 0}, {0, -1}}));
    }

    void shortcutBarSelectsOnRelease()
    {
        VShortcutBar bar;
        for (long id = 1; id <= 6; ++id)
            bar.Model().AddItem({id, QStringLiteral("Sezione %1").arg(id), QString(), 0});
        // Items and selection are set directly on the model, and Rebuild follows before any button
        // is looked up.
        bar.Model().Select(1);
        bar.Rebuild();
        bar.resize(200, 400);
        bar.show();
        QVERIFY(QTest::qWaitForWindowExposed(&bar));
        QSignalSpy selected(&bar, &VShortcutBar::itemSelected);
        auto *sixth = bar.findChild<QToolButton *>(QStringLiteral("shortcut6"));
        QVERIFY(sixth);
        QCOMPARE(sixth->toolButtonStyle(), Qt::ToolButtonIconOnly); // beyond the five lines
        // A simulated click sends both press and release, so a selection made on release is
        // complete when the call returns.
        QTest::mouseClick(sixth, Qt::LeftButton);
        QCOMPARE(selected.size(), 1);
        QCOMPARE(selected.first().first().value<long>(), 6L);
        QTest::mouseClick(sixth, Qt::LeftButton); // already selected: nothing new
        QCOMPARE(selected.size(), 1);
        QCOMPARE(bar.findChild<QLabel *>(QStringLiteral("shortcut-caption"))->text(), QStringLiteral("Sezione 6"));
    }
};

VTEST_CLASS(tst_VCommandBars)
#include "tst_VCommandBars.moc"
