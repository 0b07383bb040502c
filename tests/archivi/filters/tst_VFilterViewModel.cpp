/*
 * Drives the filter pane and its items without a real window, by way of small recorders for the
 * window, the grid and a text filter. Filters are added to a TestPane and get their criteria from
 * CommitText or from the in-place control. The tests then look at the pane's nodes, at the number
 * of change commands and at what the recorders hold. Commands travel from an item through the pane
 * to the owner's site, or to the parent frame when there is no site. Recording windows are
 * detached before they go out of scope, so the pane keeps no pointer to them.
 */
#include "vtest.h"
#include "PaneFixture.h"
#include "VCmdUI.h"
#include "VFilterGrid.h"
#include "VFilterInPlace.h"
#include "VFilterNumber.h"
#include "VFilterShowHideFilters.h"
#include "VFilterText.h"
#include "VFilterTree.h"
#include "VPromptScript.h"
#include <QAbstractItemModelTester>
#include <QtTest>
#include <memory>

namespace {

// A window that records what the pane asks of it.
struct RecordingWindow : VFilterViewWindow {
    void ShowPopupInfo(int id) override { hints.append(id); }
    void SendToParentFrame(int command) override { frame.append(command); }
    // The answer function plays the user and edits the records in place. Without one the dialog
    // counts as cancelled and the records stay untouched.
    bool RunShowHideDialog(QList<VFilterStatusInfo> &records) override
    {
        if (!answer)
            return false;
        answer(records);
        return true;
    }
    // Lists instead of flags let a test see repeated calls: comparing with a one-element list
    // proves that the call came exactly once.
    QList<int> hints;
    QList<int> frame;
    std::function<void(QList<VFilterStatusInfo> &)> answer;
};

struct Grid : VFilterGrid {
    // Column 3 has no filter in the marking test, so the map also shows what the pane does with
    // such a column.
    QList<unsigned> GetColumnIds() const override { return {1, 2, 3}; }
    void SetColumnFiltered(unsigned id, bool filtered) override { columns[id] = filtered; }
    void RowSetFilter(bool on, const QString &text) override
    {
        applied = on;
        tooltip = text;
    }
    QMap<unsigned, bool> columns;
    bool applied = false;
    QString tooltip;
};

// Counts what the pane tells a text filter.
struct CountingText : VFilterText {
    // The count rises before the base class handles the edit, so it measures how often the pane
    // calls and not whether the value changed.
    int OnEditChanged(VFilterNode node) override
    {
        ++edits;
        return refuse ? 0 : VFilterText::OnEditChanged(node);
    }
    int edits = 0;
    bool refuse = false;
};

} // namespace

class tst_VFilterViewModel : public QObject {
    Q_OBJECT
private slots:
    void itemModelIsConsistent()
    {
        TestPane pane;
        // The tester follows the model's signals and turns an inconsistency into a test failure.
        // It is attached before the first insertion in order to see all the changes below.
        QAbstractItemModelTester tester(&pane, QAbstractItemModelTester::FailureReportingMode::QtTest);
        VFilterTree tree;
        pane.Add(1, &tree, QStringLiteral("Categorie"));
        const VFilterNode a = tree.InsertItem(QStringLiteral("A"), tree.GetRootItem(), 0, 1, -1);
        // NodeFirst puts B ahead of A, so a row is also inserted before an existing one.
        tree.InsertItem(QStringLiteral("B"), tree.GetRootItem(), 0, 2, -1, VFilterItemHost::NodeFirst);
        tree.InsertItem(QStringLiteral("A1"), a, 0, 3, -1);
        // Deleting A takes its child A1 along. Of four nodes the filter's root and B remain.
        pane.DeleteItem(a);
        QCOMPARE(pane.GetCount(), 2);
    }

    // The pane owns none of its items: an item freed first leaves the pane
    // (its record and its nodes go, shown or hidden), and a pane freed first
    // leaves its items without a pane; nothing touches freed memory.
    void itemsAndPaneGoInEitherOrder()
    {
        // The objects to be freed early are held by pointer, while kept lives until the end of the
        // function and so outlasts the pane.
        auto pane = std::make_unique<TestPane>();
        auto shown = std::make_unique<VFilterText>();
        auto hidden = std::make_unique<VFilterText>();
        VFilterText kept;
        pane->Add(1, shown.get(), QStringLiteral("Testo"));
        pane->Add(2, hidden.get(), QStringLiteral("Nascosto"), 0, true, false);
        pane->Add(3, &kept, QStringLiteral("Resta"));
        shown.reset();
        hidden.reset();
        QCOMPARE(pane->GetFilterItems(), QList<VFilterItem *>{&kept});
        QCOMPARE(pane->GetStatusInfo().size(), 1);
        QCOMPARE(pane->GetStatusInfo().first().item, &kept);
        QCOMPARE(pane->rowCount(), 1);
        // The question goes through the remaining filters, so a stale pointer to a freed item
        // would be followed here.
        QVERIFY(!pane->IsApplied());
        pane.reset();
        QVERIFY(!kept.GetView());
        // The commit must not reach for the freed pane. An item left without a pane reports that
        // it is not applied, even with a text committed.
        kept.CommitText(QStringLiteral("x"));
        QVERIFY(!kept.IsApplied());
    }

    // Filters not visible are known to the show/hide dialog only; the first
    // filter that arrives applied shows the hint, once.
    void addingFilters()
    {
        TestPane pane;
        RecordingWindow window;
        pane.SetWindow(&window);
        VFilterText hidden, first, second;
        // The texts are committed before Add, so the filters arrive already applied.
        hidden.CommitText(QStringLiteral("x"));
        first.CommitText(QStringLiteral("y"));
        second.CommitText(QStringLiteral("z"));
        pane.Add(3, &hidden, QStringLiteral("Nascosto"), 0, true, false);
        // A filter that isn't visible gets a record but no nodes and no view.
        QCOMPARE(pane.GetCount(), 0);
        QVERIFY(!hidden.GetView());
        pane.Add(4, &first, QStringLiteral("Primo"));
        pane.Add(5, &second, QStringLiteral("Secondo"), 0, true, true, QStringLiteral("Il secondo"));
        QCOMPARE(window.hints, QList<int>{VFilterViewModel::AppliedHintId});
        // The hidden filter holds record 0, which puts the visible ones at 1 and 2. Without a
        // tooltip title of its own a filter takes its title.
        QCOMPARE(pane.GetStatusInfo()[1].tooltipTitle, QStringLiteral("Primo"));
        QCOMPARE(pane.GetStatusInfo()[2].tooltipTitle, QStringLiteral("Il secondo"));
        QCOMPARE(pane.GetFilterItem(first.GetEditNode()), &first);
        QCOMPARE(pane.IsFilterItem(first.GetRootItem()), 1);
        QCOMPARE(first.GetId(), 4u);

        // This pane shares the window but has the hint switched off, so the number of hints must
        // stay at 1.
        TestPane quiet;
        quiet.SetWindow(&window);
        quiet.SetMsgFilterApplied(false);
        VFilterText applied;
        applied.CommitText(QStringLiteral("w"));
        quiet.Add(&applied, QStringLiteral("Testo"));
        QCOMPARE(window.hints.size(), 1);
        pane.SetWindow(nullptr);
        quiet.SetWindow(nullptr);
    }

    // The change command reaches the owner once, also when the owner's
    // answer changes a filter again or routes the command back to the pane.
    void changeProtocol()
    {
        TestPane pane;
        VFilterText text;
        pane.Add(1, &text, QStringLiteral("Testo"));
        // The handler runs while the pane is still sending its command. It calls back into the
        // pane in two ways, and without a guard either could send the command again without end.
        pane.site.onCommand = [&](int id) {
            if (id != VFilterViewModel::CmdFilterUpdate)
                return;
            pane.OnFilterChange();
            // The pane answers that its own command was not handled, otherwise a routed command
            // would circle between owner and pane.
            QVERIFY(!pane.OnCmdMsg(VFilterViewModel::CmdFilterUpdate, nullptr));
        };
        text.OnFilterChange();
        QCOMPARE(pane.changes(), 1);
        pane.site.onCommand = nullptr;

        // Reset clears every filter and tells the owner once.
        text.CommitText(QStringLiteral("muro"));
        // The total goes from 1 to 2 over the commit and the reset together, so CommitText by
        // itself sends no command.
        QVERIFY(pane.OnCmdMsg(VFilterViewModel::CmdFilterReset, nullptr));
        QCOMPARE(text.GetFilterData()->IsApplied(), 0);
        QCOMPARE(pane.changes(), 2);

        // Without a site the parent frame gets the command.
        RecordingWindow window;
        TestPane orphan;
        // Taking the site away leaves the window's parent frame as the one receiver.
        orphan.SetSite(nullptr);
        orphan.SetWindow(&window);
        orphan.OnFilterChange();
        QCOMPARE(window.frame, QList<int>{VFilterViewModel::CmdFilterUpdate});
        orphan.SetWindow(nullptr);
    }

    void buttonsAndRadioGroups()
    {
        TestPane pane;
        const VFilterNode label = pane.InsertItem(QStringLiteral("L"), 0, 0, -1, VFilterItemHost::ButtonNone, 0);
        const VFilterNode r1 = pane.InsertItemRadioButton(QStringLiteral("R1"), label, 0, 1, -1);
        const VFilterNode r2 = pane.InsertItemRadioButton(QStringLiteral("R2"), label, 0, 2, -1);
        // A plain node between the radio buttons checks that it doesn't count in their numbering.
        pane.InsertItem(QStringLiteral("plain"), label, 9, -1, VFilterItemHost::ButtonNone, 0);
        const VFilterNode r3 = pane.InsertItemRadioButton(QStringLiteral("R3"), label, 1, 3, -1);
        // SetCheck is for check boxes: on a radio button or on a node without a button it changes
        // nothing and returns 0.
        QCOMPARE(pane.SetCheck(r1, 1), 0);
        QCOMPARE(pane.SetCheck(label, 1), 0);
        QCOMPARE(pane.GetCheck(r3), 0);
        int index = -1;
        VFilterNode selected = 0;
        QVERIFY(pane.GetRadioButtonIndex(label, index, selected));
        QCOMPARE(selected, r3);
        // R3 is the third radio button and has index 2; with the plain node counted it would be 3.
        QCOMPARE(index, 2);
        // The return value is the button that was selected before, here R3, which is cleared in
        // the same step.
        QCOMPARE(pane.SetRadioButton(r1), r3);
        QCOMPARE(pane.GetRadioButton(r3), 0);
        QCOMPARE(pane.SetRadioButtonIndex(label, 1), r1);
        QCOMPARE(pane.GetRadioButton(r2), 1);
        pane.SetRadioButton(label, label); // not a radio node: every other is cleared
        QVERIFY(!pane.GetRadioButtonIndex(label, index, selected));
        // A failed search sets the output to 0, so the R3 found earlier doesn't linger in it.
        QCOMPARE(selected, VFilterNode(0));
    }

    void comboTexts()
    {
        TestPane pane;
        // The list form accepts entries from its list, while the plain combo box below also takes
        // free text.
        const VFilterNode list = pane.InsertItemComboBoxList(QStringLiteral("Lista"), 0, 0, -1);
        const VFilterNode combo = pane.InsertItemComboBox(QStringLiteral("Valore"), 0, 0, -1);
        // A carriage return separates the entries, so index 0 is "uno" and index 1 is "due".
        pane.SetComboBoxStrings(list, QStringLiteral("uno\rdue"));
        pane.SetComboBoxText(list, QStringLiteral("x"));
        // The text "x" is refused and the value stays empty.
        QCOMPARE(pane.GetNodeData(list)->valueText, QString());
        pane.SetComboBoxSelect(list, 1);
        QCOMPARE(pane.GetComboBoxSelected(list), 1);
        QCOMPARE(pane.GetNodeData(list)->valueText, QStringLiteral("due"));
        pane.SetComboBoxStrings(combo, QStringLiteral("uno\rdue"));
        // Index 2 lies past the two entries and leaves the text empty instead of keeping an old
        // one.
        pane.SetComboBoxSelect(combo, 2);
        QCOMPARE(pane.GetComboBoxText(combo), QString());
        pane.SetComboBoxSelect(combo, 1);
        QCOMPARE(pane.GetComboBoxText(combo), QStringLiteral("due"));
        pane.SetComboBoxText(combo, QStringLiteral("12,5"));
        // A typed text that matches no entry is kept, and the selection becomes -1.
        QCOMPARE(pane.GetComboBoxSelected(combo), -1);
        QCOMPARE(pane.GetComboBoxText(combo), QStringLiteral("12,5"));
    }

    void gridMarking()
    {
        TestPane pane;
        VFilterText a, b;
        pane.Add(1, &a, QStringLiteral("A"));
        pane.Add(2, &b, QStringLiteral("B"));
        Grid grid;
        QCOMPARE(pane.SetGridProperty(&grid), 0);
        // Columns without an applied filter are told false explicitly, which also clears marks
        // from an earlier call.
        QCOMPARE(grid.columns, (QMap<unsigned, bool>{{1, false}, {2, false}, {3, false}}));
        QVERIFY(!grid.applied);
        b.CommitText(QStringLiteral("muro"));
        QCOMPARE(pane.SetGridProperty(&grid), 1);
        QCOMPARE(grid.columns, (QMap<unsigned, bool>{{1, false}, {2, true}, {3, false}}));
        // The tooltip joins the filter's title and its quoted search text.
        QCOMPARE(grid.tooltip, QStringLiteral("B: \"muro\""));
    }

    // Tab or Enter tells the item once, even when nothing changed; a value
    // the item refuses keeps the selection and the old value.
    void editingInPlace()
    {
        TestPane pane;
        CountingText text;
        VFilterNumber number;
        pane.Add(1, &text, QStringLiteral("Testo"));
        pane.Add(2, &number, QStringLiteral("Importo"));
        // Selecting a node opens the in-place control that the following steps type into.
        QVERIFY(pane.SelectItem(text.GetRootItem()));
        VFilterInPlace *control = pane.GetInPlace();
        QVERIFY(control);
        control->SetText(QStringLiteral("muro"));
        pane.OnEventApply();
        QCOMPARE(text.edits, 1);
        QCOMPARE(pane.changes(), 1);
        pane.OnEventApply();
        QCOMPARE(text.edits, 2); // forced: the item is told again
        QCOMPARE(pane.GetEditText(text.GetRootItem()), QStringLiteral("muro"));

        // The script takes the message that a refused value raises, so it has to exist before
        // "dodici" is typed.
        VPromptScript prompt;
        QVERIFY(pane.SelectItem(number.GetRootItem()));
        pane.GetInPlace()->SetText(QStringLiteral("12,5"));
        QVERIFY(pane.SelectItem(text.GetRootItem())); // committed on leaving
        // The comma is read as the decimal sign, so "12,5" gives 12.5.
        QCOMPARE(number.GetFilterData()->m_dValue, 12.5);
        QVERIFY(pane.SelectItem(number.GetRootItem()));
        pane.GetInPlace()->SetText(QStringLiteral("dodici"));
        // "dodici" is no number: the selection can't leave the node, one message appears, and both
        // the criteria and the node keep the old value.
        QVERIFY(!pane.SelectItem(text.GetRootItem()));
        QCOMPARE(pane.GetSelectedItem(), number.GetRootItem());
        QCOMPARE(prompt.Texts().size(), 1);
        QCOMPARE(number.GetFilterData()->m_dValue, 12.5);
        QCOMPARE(pane.GetNodeData(number.GetRootItem())->valueText, QStringLiteral("12,5"));
        QCOMPARE(pane.GetInPlace()->GetText(), QStringLiteral("dodici")); // what the user typed stays
    }

    // A press on a check box asks the item; a refusal puts the box back.
    void buttonPress()
    {
        TestPane pane;
        CountingText text;
        pane.Add(1, &text, QStringLiteral("Testo"));
        text.CommitText(QStringLiteral("muro"));
        // LoadData brings the nodes in line with the committed criteria, so the box is ticked
        // before the first press.
        text.LoadData();
        QCOMPARE(pane.GetCheck(text.GetRootItem()), 1);
        pane.ClickButton(text.GetRootItem());
        QCOMPARE(pane.GetCheck(text.GetRootItem()), 0);
        QCOMPARE(text.GetFilterData()->IsApplied(), 0);
        // On a disabled node the press is ignored; otherwise the box would go back to 1.
        pane.SetItemEnable(text.GetRootItem(), 0);
        pane.ClickButton(text.GetRootItem());
        QCOMPARE(pane.GetCheck(text.GetRootItem()), 0);
    }

    // Hiding and showing filters again drops their criteria and tells the owner.
    void showHideRebuild()
    {
        TestPane pane;
        RecordingWindow window;
        pane.SetWindow(&window);
        VFilterText a, b;
        pane.Add(1, &a, QStringLiteral("A"));
        // B is not listed but is visible, so it stays in the pane while the dialog hides A.
        pane.Add(2, &b, QStringLiteral("B"), 0, false);
        a.CommitText(QStringLiteral("x"));
        window.answer = [](QList<VFilterStatusInfo> &records) { records[0].visible = false; };
        QVERIFY(pane.OnCmdMsg(VFilterViewModel::CmdShowHideFilters, nullptr));
        // The owner hears of the rebuild by one command of its own, separate from the change
        // command.
        QCOMPARE(pane.site.count(VFilterViewModel::CmdFiltersShown), 1);
        QCOMPARE(pane.IsFilterItemVisible(&a), 0);
        QCOMPARE(pane.IsFilterItemVisible(&b), 1);
        QCOMPARE(pane.GetCount(), 1);
        window.answer = [](QList<VFilterStatusInfo> &records) { records[0].visible = true; };
        pane.OnCmdShowHideFilters();
        // A comes back with its text gone, and in its old place before B, because the pane follows
        // the order of the records.
        QCOMPARE(a.GetFilterData()->IsApplied(), 0);
        QCOMPARE(pane.GetFilterItems(), (QList<VFilterItem *>{&a, &b}));
        pane.m_bShowHideFilters = 0;
        // With a VCmdUI the same call asks for the command's state and doesn't run it. The pane
        // still claims the command and reports it as disabled.
        VCmdUI update(VFilterViewModel::CmdShowHideFilters);
        QVERIFY(pane.OnCmdMsg(VFilterViewModel::CmdShowHideFilters, &update));
        QVERIFY(!update.IsEnabled());
        pane.SetWindow(nullptr);
    }

    void showHideDialogLogic()
    {
        VFilterShowHideFilters logic;
        QList<VFilterStatusInfo> records(3);
        records[1].listed = false;
        records[1].visible = false;
        logic.SetRecords(records);
        // The result holds positions in the full record list, so the unlisted record leaves a gap
        // between 0 and 2.
        QCOMPARE(logic.GetListed(), (QList<int>{0, 2}));
        // A mixed list is cleared as a whole, and an empty one stays empty.
        QCOMPARE(VFilterShowHideFilters::TickAll({true, false}), (QList<bool>{false, false}));
        QCOMPARE(VFilterShowHideFilters::TickAll({}), QList<bool>{});
        // Positions and ticks go in pairs: record 0 gets false and record 2 gets true. Position 7
        // is beyond the three records and is passed over.
        logic.Accept({0, 2, 7}, {false, true, true});
        QCOMPARE(logic.GetRecords()[0].visible, false);
        QCOMPARE(logic.GetRecords()[1].visible, false); // not listed: kept
        QCOMPARE(logic.GetRecords()[2].visible, true);
    }
};
VTEST_CLASS(tst_VFilterViewModel)
#include "tst_VFilterViewModel.moc"
