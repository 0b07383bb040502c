/*
 * Shows one small edit menu and checks which items it enables, what it returns and who receives
 * the chosen command. The menu asks a chain of command targets, the View first and then the Frame
 * around it, for the state of each item, and sends a chosen command along the same chain. Both
 * targets note executed commands in ran, so a test can tell which of them acted. Showing a menu
 * blocks until it closes, so the tests arm a helper beforehand that presses the keys.
 */
#include "vtest.h"
#include "GuiTestUtil.h"

#include "VCmdTarget.h"
#include "VCmdUI.h"
#include "VCmdRouter.h"
#include "VMenu.h"

#include <QAction>
#include <QMenu>
#include <QtTest>

namespace {

// A view that handles copy and find, keeps paste disabled and the filter
// pane checked; cut has no handler anywhere.
class View : public QWidget, public VCmdTarget {
public:
    using QWidget::QWidget;
    QList<int> ran;
    bool OnCmdMsg(int id, VCmdUI *update) override
    {
        // 57635 (cut) is not listed and the Frame does not take it either, so it finds no handler
        // and shows as disabled.
        if (id != 57634 && id != 57637 && id != 49507 && id != 57636)
            return false;
        // A non-null update only asks for the item's state and must leave ran alone; a null one
        // means the command is to be run.
        if (update) {
            update->Enable(id != 57637);
            if (id == 49507)
                update->SetCheck(1);
            return true;
        }
        ran << id;
        return true;
    }
};

// The frame around the view handles find too; the view comes first.
class Frame : public QWidget, public VCmdTarget {
public:
    QList<int> ran;
    bool OnCmdMsg(int id, VCmdUI *update) override
    {
        if (id != 57636 && id != 57600)
            return false;
        // A state query is answered with true and nothing else; being handled is enough for 57600
        // to show as enabled.
        if (!update)
            ran << id;
        return true;
    }
};

// Each call builds a new menu whose only popup is at position 0, the index the tests pass to
// TrackMenu and CreatePopup.
VMenu editMenu()
{
    return VMenu(VMenuResource(100, {VMenuItem::MakePopup(
        QStringLiteral("Modifica"), QString(),
        {VMenuItem::MakeCommand(57635, QStringLiteral("Taglia")), VMenuItem::MakeCommand(57634, QStringLiteral("Copia")),
         VMenuItem::MakeCommand(57637, QStringLiteral("Incolla")), VMenuItem::MakeSeparator(),
         VMenuItem::MakeCommand(57636, QStringLiteral("Trova")), VMenuItem::MakeCommand(49507, QStringLiteral("Filtri")),
         VMenuItem::MakeCommand(57600, QStringLiteral("Nuovo"))})}));
}

} // namespace

class tst_VMenu : public QObject {
    Q_OBJECT
    Frame m_frame;
    View *m_view = nullptr;

private slots:
    void init()
    {
        // The view is a child of m_frame, and deleting it also takes it out of the frame, so the
        // frame will not delete it again. The frame lives through all the tests, so its list has
        // to be cleared by hand.
        delete m_view;
        m_view = new View(&m_frame);
        m_frame.ran.clear();
    }

    void chosenCommandGoesToTheOwnersRoute_data()
    {
        QTest::addColumn<int>("downs");
        QTest::addColumn<int>("command");
        QTest::addColumn<bool>("byView");
        // Cut (unhandled) and paste (disabled) are skipped by the keys.
        QTest::newRow("first enabled item") << 1 << 57634 << true;
        QTest::newRow("find: the view answers before the frame") << 2 << 57636 << true;
        // The enabled items are 57634, 57636, 49507 and 57600 in that order, so the fourth press
        // of Down lands on 57600.
        QTest::newRow("new: only the frame handles it") << 4 << 57600 << false;
    }
    void chosenCommandGoesToTheOwnersRoute()
    {
        QFETCH(int, downs);
        QFETCH(int, command);
        QFETCH(bool, byView);
        bool failed = false;
        // This has to come before TrackMenu, which does not return while the popup is open; for
        // the same reason failed is read only afterwards.
        whenPopupOpensChoose(downs, &failed);
        QCOMPARE(editMenu().TrackMenu(0, m_view, QPoint(10, 10)), command);
        QVERIFY(!failed);
        QCOMPARE(m_view->ran, byView ? QList<int>{command} : QList<int>{});
        QCOMPARE(m_frame.ran, byView ? QList<int>{} : QList<int>{command});
    }

    void returnCommandAndWaitTrackDoNotRun()
    {
        bool failed = false;
        whenPopupOpensChoose(1, &failed);
        // With TPM_RETURNCMD the choice is only handed back to the caller; WaitTrackMenu below
        // does the same without a flag.
        QCOMPARE(editMenu().TrackMenu(0, m_view, QPoint(10, 10), VMenu::TPM_RETURNCMD), 57634);
        whenPopupOpensChoose(2, &failed);
        QCOMPARE(editMenu().WaitTrackMenu(QPoint(-1, -1), m_view), 57636);
        QVERIFY(!failed);
        QVERIFY(m_view->ran.isEmpty());
    }

    void escapeChoosesNothing()
    {
        bool failed = false;
        whenModalOpens([](QWidget *popup) { QTest::keyClick(popup, Qt::Key_Escape); }, &failed);
        // 0 stands for no choice, so it cannot be a command's id.
        QCOMPARE(editMenu().TrackMenu(0, m_view, QPoint(10, 10)), 0);
        QVERIFY(!failed);
        QVERIFY(m_view->ran.isEmpty());
    }

    void itemsShowTheRoutesAnswers()
    {
        std::unique_ptr<QMenu> popup(editMenu().CreatePopup(0, m_view));
        QVERIFY(popup);
        popup->popup(QPoint(0, 0));
        // Actions are found by their object name, "cmd" and the id, such as cmd57634. A missing
        // action gives a null string, which matches none of the expected states.
        auto state = [&](int id) {
            QAction *a = popup->findChild<QAction *>(QStringLiteral("cmd%1").arg(id));
            return a ? QString::fromLatin1(a->isEnabled() ? "on" : "off") + (a->isChecked() ? "+checked" : "") : QString();
        };
        QCOMPARE(state(57635), QStringLiteral("off"));
        QCOMPARE(state(57634), QStringLiteral("on"));
        QCOMPARE(state(57637), QStringLiteral("off"));
        QCOMPARE(state(49507), QStringLiteral("on+checked"));
        QCOMPARE(state(57600), QStringLiteral("on"));
        popup->close();
        // The menu has a single popup, so index 3 is out of range and gives null.
        QVERIFY(editMenu().CreatePopup(3, m_view) == nullptr);
    }
};

VTEST_CLASS(tst_VMenu)
#include "tst_VMenu.moc"
