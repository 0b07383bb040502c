/*
 * Drives the filter pane on the screen with real clicks and keys and checks three things together:
 * the filter's own data, the state of the node in the model, and the number of commands the owner
 * received. The pane, its owner and the click positions come from Window; a test adds its filters,
 * shows the window and clicks points worked out from the current layout. The command counts matter
 * as much as the values, since one user action must reach the owner as one change. Where a menu or
 * dialog runs modally, its handler is set up before the click that opens it, because that click
 * does not return until the menu or dialog is closed. The last two tests cover the value dialog of
 * a filter and the pane in its own dialog.
 */
#include "vtest.h"
#include "GuiTestUtil.h"
#include "PaneFixture.h"
#include "VArchiviResource.h"
#include "VFilterComboBox.h"
#include "VFilterEdit.h"
#include "VFilterNumber.h"
#include "VFilterShowHideFiltersDlg.h"
#include "VFilterText.h"
#include "VFilterTree.h"
#include "VFilterDialogNumber.h"
#include "VFilterView.h"
#include "VFilterViewDialog.h"
#include <QComboBox>
#include <QWidgetAction>
#include "VPromptScript.h"
#include <QAction>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QHeaderView>
#include <QScrollBar>
#include <QToolTip>
#include <QTreeWidget>
#include <QtTest>

namespace {

// Counts what the pane tells the text filter.
struct CountingText : VFilterText {
    // Counts the call and hands it on, so the filter still applies the text as usual.
    int OnEditChanged(VFilterNode node) override
    {
        ++edits;
        return VFilterText::OnEditChanged(node);
    }
    int edits = 0;
};

// A pane on the screen with its owner.
struct Window {
    Window()
    {
        view.SetSite(&site);
        // A fixed size, tall enough to leave empty space below the few nodes the tests add.
        view.resize(360, 300);
    }
    // Waits for an active window and not just a visible one, since the in-place fields can take
    // the keyboard focus only there.
    void Show()
    {
        view.show();
        view.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&view));
    }
    // A point 12 pixels into the label at mid-height of the row. It is worked out from the layout
    // at the time of the call, so ask again after a resize or a change of the nodes.
    QPoint Label(VFilterNode node) const
    {
        const VFilterView::Layout layout = view.LayoutOf(node);
        return QPoint(layout.labelLeft + 12, layout.row.center().y());
    }
    QPoint Button(VFilterNode node) const { return view.LayoutOf(node).button.center(); }
    void Click(const QPoint &point, Qt::MouseButton button = Qt::LeftButton)
    {
        // Item views receive the mouse on their viewport, and the layout's points are in its
        // coordinates.
        QTest::mouseClick(view.viewport(), button, {}, point);
    }
    // Declared before the view, so that the view is destroyed first and its owner still exists
    // then.
    CountingSite site;
    VFilterView view;
};

} // namespace

class tst_VFilterView : public QObject {
    Q_OBJECT
private slots:
    // A click on a text node opens its field; Tab applies the text once,
    // and Enter once more.
    void tabAppliesOnce()
    {
        Window w;
        CountingText text;
        w.view.Add(1, &text, QStringLiteral("Descrizione"));
        w.Show();
        w.Click(w.Label(text.GetRootItem()));
        auto *edit = qobject_cast<VFilterEdit *>(w.view.GetInPlaceWidget());
        QVERIFY(edit);
        QTRY_VERIFY(edit->hasFocus());
        QTest::keyClicks(edit, QStringLiteral("muro"));
        QTest::keyClick(edit, Qt::Key_Tab);
        // Exactly one: a Tab that applied the text and also counted as leaving the field would
        // give two.
        QCOMPARE(text.edits, 1);
        QCOMPARE(w.site.count(VFilterViewModel::CmdFilterUpdate), 1);
        QCOMPARE(text.GetFilterData()->GetText(), QStringLiteral("muro"));
        QVERIFY(edit->hasFocus()); // Tab did not move the focus away
        QTest::keyClick(edit, Qt::Key_Return);
        // Enter applies again even though the text is unchanged, which makes two in all.
        QCOMPARE(text.edits, 2);
        // Applying a text also ticks the filter's node.
        QCOMPARE(w.view.GetModel()->GetCheck(text.GetRootItem()), 1);
    }

    // A number that cannot be read: the message, and the selection and the
    // former value stay.
    void refusedNumberKeepsSelection()
    {
        Window w;
        VFilterNumber number;
        VFilterText text;
        w.view.Add(1, &number, QStringLiteral("Prezzo"));
        w.view.Add(2, &text, QStringLiteral("Descrizione"));
        w.Show();
        w.Click(w.Label(number.GetRootItem()));
        auto *combo = qobject_cast<VFilterComboBox *>(w.view.GetInPlaceWidget());
        QVERIFY(combo && combo->lineEdit());
        QTRY_VERIFY(combo->lineEdit()->hasFocus());
        // Selects the old content, so that the typed text replaces it and is not added to it.
        combo->lineEdit()->selectAll();
        // The comma is the decimal sign here, so this reads as 12.5, the value that must survive
        // the refused entry below.
        QTest::keyClicks(combo->lineEdit(), QStringLiteral("12,5"));
        QTest::keyClick(combo->lineEdit(), Qt::Key_Return);
        QCOMPARE(number.GetFilterData()->m_dValue, 12.5);
        combo->lineEdit()->selectAll();
        QTest::keyClicks(combo->lineEdit(), QStringLiteral("dodici"));
        // Has to exist before the click, since leaving the field is what brings up the message.
        VPromptScript prompt;
        w.Click(w.Label(text.GetRootItem()));
        QCOMPARE(prompt.Texts().size(), 1);
        // The click asked for the other filter, but the refusal keeps the selection on the number.
        // Model and view are both checked, as they could drift apart.
        QCOMPARE(w.view.GetModel()->GetSelectedItem(), number.GetRootItem());
        QCOMPARE(w.view.currentIndex(), w.view.GetModel()->IndexOf(number.GetRootItem()));
        QCOMPARE(number.GetFilterData()->m_dValue, 12.5);
        // The node goes on showing the last accepted value, while the field keeps the refused text
        // for correction.
        QCOMPARE(w.view.GetModel()->GetNodeData(number.GetRootItem())->valueText, QStringLiteral("12,5"));
        QCOMPARE(combo->currentText(), QStringLiteral("dodici")); // what was typed stays in the field
    }

    // A right click on empty space offers the show/hide dialog; hiding a
    // filter there takes it out of the pane and tells the owner.
    void rightClickOffersShowHide()
    {
        Window w;
        VFilterText a, b;
        w.view.Add(1, &a, QStringLiteral("Descrizione"));
        w.view.Add(2, &b, QStringLiteral("Note"));
        w.Show();
        bool menuFailed = false;
        bool dialogFailed = false;
        bool offered = false;
        // Two nested handlers: the outer one acts on the context menu, the inner one on the dialog
        // that the menu's command opens.
        whenModalOpens(
            [&](QWidget *popup) {
                auto *menu = qobject_cast<QMenu *>(popup);
                QAction *action = menu ? menu->findChild<QAction *>(QStringLiteral("cmd31898")) : nullptr;
                offered = action && action->isEnabled();
                // Set up before the keys below, because Return runs the command and its dialog
                // blocks until closed.
                whenModalOpens(
                    [](QWidget *window) {
                                auto *dialog = qobject_cast<VFilterShowHideFiltersDlg *>(window);
                        QVERIFY(dialog);
                        auto *tree = dialog->findChild<QTreeWidget *>(QStringLiteral("tree9014"));
                        QCOMPARE(tree->topLevelItemCount(), 2);
                        // Row 0 is the first filter added; an unticked entry means a hidden
                        // filter.
                        tree->topLevelItem(0)->setCheckState(0, Qt::Unchecked);
                        QTest::mouseClick(dialog->findChild<QPushButton *>(QStringLiteral("okButton")), Qt::LeftButton);
                    },
                    &dialogFailed);
                // Down moves to the first entry, Return runs it.
                QTest::keyClick(popup, Qt::Key_Down);
                QTest::keyClick(popup, Qt::Key_Return);
            },
            &menuFailed);
        // Ten pixels above the lower edge lies below both nodes, so the click hits no filter.
        w.Click(QPoint(40, w.view.viewport()->height() - 10), Qt::RightButton);
        QVERIFY(!menuFailed);
        QVERIFY(offered);
        // Polled, as the command may arrive only after the menu has closed.
        QTRY_VERIFY(w.site.count(VFilterViewModel::CmdFiltersShown) == 1);
        QVERIFY(!dialogFailed);
        QCOMPARE(w.view.GetModel()->IsFilterItemVisible(&a), 0);
        // With the first filter gone, the pane's first root is the second one.
        QCOMPARE(w.view.GetModel()->GetRootItem(), b.GetRootItem());
    }

    // Ticking a parent's box with the mouse takes its whole subtree.
    void parentTickAddsSubtree()
    {
        Window w;
        VFilterTree tree;
        w.view.Add(1, &tree, QStringLiteral("Categoria"));
        // The fourth argument is the id that the filter collects when the node is ticked.
        const VFilterNode edili = tree.InsertItem(QStringLiteral("Opere edili"), tree.GetRootItem(), 0, 1, -1);
        const VFilterNode scavi = tree.InsertItem(QStringLiteral("Scavi"), edili, 0, 11, -1);
        const VFilterNode murature = tree.InsertItem(QStringLiteral("Murature"), edili, 0, 12, -1);
        const VFilterNode mattoni = tree.InsertItem(QStringLiteral("Mattoni"), murature, 0, 121, -1);
        tree.InsertItem(QStringLiteral("Impianti"), tree.GetRootItem(), 0, 2, -1);
        // Opens the whole tree, so that the nodes to be clicked have rows on the screen.
        w.view.GetModel()->Expand(tree.GetRootItem(), true, true);
        w.Show();
        w.Click(w.Button(edili));
        // The ticked node and its descendants, parents before children. Id 2 is missing because
        // Impianti is a sibling.
        QCOMPARE(tree.GetFilterData()->GetIds(), (QList<qint32>{1, 11, 12, 121}));
        QCOMPARE(w.view.GetModel()->GetCheck(scavi), 1);
        QCOMPARE(w.view.GetModel()->GetCheck(mattoni), 1);
        // Four nodes changed, but the owner hears of one change.
        QCOMPARE(w.site.count(VFilterViewModel::CmdFilterUpdate), 1);
        // Space on the selected node clears them again.
        w.Click(w.Label(edili));
        // A click on the label only selects; the ticks change with the Space key that follows.
        QCOMPARE(w.view.GetModel()->GetSelectedItem(), edili);
        QTest::keyClick(&w.view, Qt::Key_Space);
        QVERIFY(tree.GetFilterData()->IsEmpty());
    }

    // A pane as wide as its labels' boxes shows them whole; narrower, it
    // never scrolls sideways: a long label loses its middle, the tip gives
    // it whole, and clicks on the label and the box still work.
    void narrowPaneCutsLabelsInTheMiddle()
    {
        Window w;
        VFilterTree tree;
        w.view.Add(1, &tree, QStringLiteral("Categoria"));
        const VFilterNode edili = tree.InsertItem(QStringLiteral("Opere edili"), tree.GetRootItem(), 0, 1, -1);
        const VFilterNode murature =
            tree.InsertItem(QStringLiteral("Murature portanti in blocchi di laterizio"), edili, 0, 12, -1);
        w.view.GetModel()->Expand(tree.GetRootItem(), true, true);
        w.Show();
        // The viewport width at which the widest of the three labels just fits: its left edge, its
        // text and the indent on both sides.
        int labels = 0;
        for (VFilterNode node : {tree.GetRootItem(), edili, murature}) {
            const QString label = w.view.NodeLabel(node);
            labels = qMax(labels, w.view.LayoutOf(node).labelLeft + w.view.fontMetrics().horizontalAdvance(label)
                                      + 2 * VFilterView::LabelIndent);
        }
        // resize sets the outer width, so the frame on both sides is added to get a viewport of
        // exactly the wanted width.
        const int frame = 2 * w.view.frameWidth();
        w.view.resize(labels + frame, 300);
        QTRY_COMPARE(w.view.viewport()->width(), labels);
        // A scroll bar could still turn up in a delayed layout. That it stays away cannot be
        // polled for, so the test gives it some time first.
        QTest::qWait(50);
        QVERIFY(!w.view.horizontalScrollBar()->isVisible());
        QCOMPARE(w.view.ShownLabel(murature), w.view.NodeLabel(murature));

        // 80 pixels too narrow for the widest label, while the short ones still fit.
        w.view.resize(labels + frame - 80, 300);
        QTRY_COMPARE(w.view.viewport()->width(), labels - 80);
        QTest::qWait(50);
        QVERIFY(!w.view.horizontalScrollBar()->isVisible());
        const QString whole = w.view.NodeLabel(murature);
        const QString shown = w.view.ShownLabel(murature);
        // U+2026 is the ellipsis that takes the place of the removed middle; the start and the end
        // of the label must both remain.
        QVERIFY2(shown != whole && shown.contains(QChar(0x2026)), qPrintable(shown));
        QVERIFY2(shown.startsWith(QStringLiteral("Mur")) && shown.endsWith(QStringLiteral("rizio")), qPrintable(shown));
        const VFilterView::Layout layout = w.view.LayoutOf(murature);
        // The shortened text has to fit into the viewport, not merely be shorter.
        QVERIFY(layout.labelLeft + w.view.fontMetrics().horizontalAdvance(shown) <= w.view.viewport()->width());
        QCOMPARE(w.view.ShownLabel(edili), w.view.NodeLabel(edili));

        // The tip: the whole label on the cut one, none on a whole one.
        const auto tipAt = [&w](VFilterNode node) {
            const QPoint at = w.Label(node);
            QTest::mouseMove(w.view.viewport(), at);
            // The help event is built and sent by hand, so the test does not depend on the delay
            // before a tip appears.
            QHelpEvent tip(QEvent::ToolTip, at, w.view.viewport()->mapToGlobal(at));
            QApplication::sendEvent(w.view.viewport(), &tip);
        };
        tipAt(murature);
        QTRY_COMPARE(QToolTip::text(), whole);
        tipAt(edili);
        // Moving on to a whole label must also take away the tip left from the cut one.
        QTRY_COMPARE(QToolTip::text(), QString());

        // A click on the cut label selects it; one on its box ticks it.
        w.Click(w.Label(murature));
        QCOMPARE(w.view.GetModel()->GetSelectedItem(), murature);
        w.Click(w.Button(murature));
        // Ticking a leaf takes just its own id: the parent, id 1, is not added.
        QCOMPARE(tree.GetFilterData()->GetIds(), QList<qint32>{12});
        // Still one, so selecting the node by its label sent no change.
        QCOMPARE(w.site.count(VFilterViewModel::CmdFilterUpdate), 1);
    }

    // A filter placed in a command bar: its value dialog applies what is
    // typed with its apply button and resets with the other.
    void valueDialogApplies()
    {
        Window w;
        VFilterNumber number;
        w.view.Add(1, &number, QStringLiteral("Prezzo"));
        // The test owns the control. Declared after the filter and the window, it is destroyed
        // before them.
        std::unique_ptr<QObject> control(number.CreateControl());
        auto *action = qobject_cast<QWidgetAction *>(control.get());
        QVERIFY(action);
        QWidget *dialog = action->defaultWidget();
        QCOMPARE(number.GetValueDialog(), dialog);
        dialog->show();
        auto *combo = dialog->findChild<QComboBox *>(QStringLiteral("combo12015"));
        QCOMPARE(combo->currentIndex(), 0); // no filter
        combo->setFocus();
        combo->lineEdit()->selectAll();
        // The dot groups thousands and the comma starts the decimals, giving 1500.0.
        QTest::keyClicks(combo->lineEdit(), QStringLiteral("1.500,00"));
        QTest::mouseClick(dialog->findChild<QWidget *>(QStringLiteral("button10020")), Qt::LeftButton);
        QCOMPARE(number.GetFilterData()->m_bApplied, 1);
        QCOMPARE(number.GetFilterData()->m_dValue, 1500.0);
        QCOMPARE(w.site.count(VFilterViewModel::CmdFilterUpdate), 1);
        // The dialog and the pane show the same filter, so applying the value here ticks the node
        // there.
        QCOMPARE(w.view.GetModel()->GetCheck(number.GetRootItem()), 1);
        QTest::mouseClick(dialog->findChild<QWidget *>(QStringLiteral("button10010")), Qt::LeftButton);
        QCOMPARE(number.GetFilterData()->m_bApplied, 0);
        // The count runs on from the apply above: one change for applying, one for the reset.
        QCOMPARE(w.site.count(VFilterViewModel::CmdFilterUpdate), 2);
        QCOMPARE(combo->currentIndex(), 0);
    }

    // The pane in its own window: Reset clears every filter and the owner
    // (the window's parent) hears one change.
    void paneDialogResets()
    {
        // Both a widget, so that it can be the dialog's parent, and a command target, so that it
        // can receive the pane's commands.
        struct Owner : QWidget, VCmdTarget {
            bool OnCmdMsg(int id, VCmdUI *update) override
            {
                // A call with an update object only asks about the command's state; it is not
                // recorded and is answered with false.
                if (!update)
                    commands.append(id);
                return !update;
            }
            QList<int> commands;
        } owner;
        VFilterViewDialog dialog(&owner);
        VFilterText text;
        dialog.GetPane()->Add(1, &text, QStringLiteral("Descrizione"));
        text.CommitText(QStringLiteral("muro"));
        dialog.show();
        QTest::mouseClick(dialog.findChild<QPushButton *>(QStringLiteral("button10010")), Qt::LeftButton);
        QCOMPARE(text.GetFilterData()->IsApplied(), 0);
        // Compares the complete list, so the earlier CommitText must not have reached the owner;
        // the one entry comes from the reset.
        QCOMPARE(owner.commands, QList<int>{VFilterViewModel::CmdFilterUpdate});
    }
};
VTEST_CLASS(tst_VFilterView)
#include "tst_VFilterView.moc"
