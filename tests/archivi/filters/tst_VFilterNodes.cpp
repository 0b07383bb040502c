/*
 * Drives filters through a TestPane the way a user would, by clicking node buttons and committing
 * text or choices, then checks the filter's data and what the pane shows. A filter is handed to
 * the pane with Add before its nodes are used, and is then reached by the node handles it gives
 * out. A click or commit goes from the pane to the filter, which updates its data along with its
 * ticks, colours and child nodes. The commit helper covers the in-place editing, and
 * pane.changes() shows which edits were reported as a change of the filter.
 */
#include "vtest.h"
#include "PaneFixture.h"
#include "VArchiviResource.h"
#include "VFilterBool.h"
#include "VFilterBoolSimple.h"
#include "VFilterDate.h"
#include "VFilterDateRange.h"
#include "VFilterDateYear.h"
#include "VFilterInPlace.h"
#include "VFilterList.h"
#include "VFilterNumber.h"
#include "VFilterNumberLongRange.h"
#include "VFilterNumberRange.h"
#include "VFilterText.h"
#include "VFilterTree.h"
#include "VPromptScript.h"
#include "VdbDatabase.h"
#include <QTemporaryDir>
#include <QtTest>

namespace {

// A tree whose choice 99 may not be chosen.
struct PickyTree : VFilterTree {
    // Returning 0 refuses the choice. The node stays in the tree with a clear box, while its
    // sibling under the same parent is still taken.
    int OnCheckSelect(VFilterNode, qint32 id) override { return id == 99 ? 0 : 1; }
};

// Commits a value in a node as the user would: opens its control, types or
// chooses, applies.
int commit(TestPane &pane, VFilterNode node, const QString &text, int choice = -1)
{
    // The node has to be selected first, because GetInPlace returns the control of the current
    // selection.
    pane.SelectItem(node);
    VFilterInPlace *control = pane.GetInPlace();
    // -1 keeps "this node has no control" apart from 0, a refused value, and 1, an accepted one.
    if (!control)
        return -1;
    // Index 0 is a real entry, so a negative number marks "type the text instead". An empty text
    // with no choice therefore commits an emptied field.
    if (choice >= 0)
        control->SetCurSel(choice);
    else
        control->SetText(text);
    return pane.UpdateControlValue(1);
}

// Walks from the first child along the siblings until a zero handle, so the list is in pane order
// and is empty for a node without children.
QList<VFilterNode> childNodes(const TestPane &pane, VFilterNode parent)
{
    QList<VFilterNode> nodes;
    for (VFilterNode n = pane.GetChildItem(parent); n; n = pane.GetNextSiblingItem(n))
        nodes.append(n);
    return nodes;
}

} // namespace

class tst_VFilterNodes : public QObject {
    Q_OBJECT
private slots:
    // Ticking a parent takes its subtree; a refused choice stays clear.
    void treeCheckMode()
    {
        TestPane pane;
        PickyTree tree;
        pane.Add(1, &tree, QStringLiteral("Categorie"));
        const VFilterNode top = tree.GetRootItem();
        // The fourth argument is the id that turns up in GetIds: 1 for this parent, 11 and 99 for
        // its children, 2 for the other branch.
        const VFilterNode a = tree.InsertItem(QStringLiteral("Opere"), top, 0, 1, -1);
        const VFilterNode a1 = tree.InsertItem(QStringLiteral("Scavi"), a, 0, 11, -1);
        const VFilterNode a2 = tree.InsertItem(QStringLiteral("Vietato"), a, 0, 99, -1);
        const VFilterNode b = tree.InsertItem(QStringLiteral("Impianti"), top, 0, 2, -1);
        pane.ClickButton(a);
        // GetIds is in ascending order, not tree order: a click on the top node gives 0, 1, 2, 11
        // although 11 was inserted before 2. Expected lists have to be written that way.
        QCOMPARE(tree.GetFilterData()->GetIds(), (QList<qint32>{1, 11}));
        QCOMPARE(pane.GetCheck(a1), 1);
        QCOMPARE(pane.GetCheck(a2), 0);
        // One click ticked two nodes but counts as one change.
        QCOMPARE(pane.changes(), 1);
        QCOMPARE(pane.GetItemColor(a1), VFilterItemHost::ColorApplied);
        QCOMPARE(pane.GetItemColor(top), VFilterItemHost::ColorApplied); // ancestors up to the top node
        QCOMPARE(pane.GetItemColor(b), VFilterItemHost::ColorDefault);
        QString tooltip;
        tree.GetTooltip(tooltip);
        QCOMPARE(tooltip, QStringLiteral("Categorie: ") + VArchiviLoadString(15420));
        // A second click on the ticked parent takes its subtree out again, so 1 and 11 both go.
        pane.ClickButton(a);
        QVERIFY(tree.GetFilterData()->IsEmpty());
        // The top node takes every choice and id 0.
        pane.ClickButton(top);
        QCOMPARE(tree.GetFilterData()->GetIds(), (QList<qint32>{0, 1, 2, 11}));
        tree.OnFilterReset();
        QVERIFY(tree.GetFilterData()->IsEmpty());
        QCOMPARE(pane.GetCheck(b), 0);
    }

    // Radio mode always holds one choice; reset keeps it.
    void treeRadioMode()
    {
        TestPane pane;
        VFilterTree tree;
        // Set before Add, so that the top node is created without a button.
        tree.SetRadioButton(true);
        pane.Add(1, &tree, QStringLiteral("Unità"));
        const VFilterNode top = tree.GetRootItem();
        QCOMPARE(pane.GetItemButtonType(top), int(VFilterItemHost::ButtonNone));
        tree.SetTreeItemColor(); // an empty tree has nothing to choose
        QVERIFY(tree.GetFilterData()->IsEmpty());
        const VFilterNode m = tree.InsertItem(QStringLiteral("m"), top, 0, 1, -1);
        const VFilterNode kg = tree.InsertItem(QStringLiteral("kg"), top, 0, 2, -1);
        // With nothing chosen yet, LoadData falls back on the first choice, here id 1.
        tree.LoadData();
        QCOMPARE(tree.GetFilterData()->GetIds(), QList<qint32>{1});
        QCOMPARE(pane.GetRadioButton(m), 1);
        pane.ClickButton(kg);
        // The click replaces id 1 with 2 instead of adding to it, and the button of the former
        // choice is cleared.
        QCOMPARE(tree.GetFilterData()->GetIds(), QList<qint32>{2});
        QCOMPARE(pane.GetRadioButton(m), 0);
        // Unlike in check mode, the top node keeps the default colour while the chosen node is
        // coloured.
        QCOMPARE(pane.GetItemColor(top), VFilterItemHost::ColorDefault);
        QCOMPARE(pane.GetItemColor(kg), VFilterItemHost::ColorApplied);
        tree.OnFilterReset();
        QCOMPARE(tree.GetFilterData()->GetIds(), QList<qint32>{2});
    }

    // The search field picks the first choice holding every word.
    void treeSearchField()
    {
        TestPane pane;
        VFilterList list;
        list.SetEditText(true);
        pane.Add(1, &list, QStringLiteral("Voce"));
        list.BeginAdd();
        list.Add(1, QStringLiteral("Muro in mattoni pieni"));
        const VFilterNode forati = list.Add(2, QStringLiteral("Mattoni forati"));
        list.EndAdd();
        // Case and word order do not matter. The first entry holds "mattoni" but not "forati", so
        // the search goes on to id 2.
        QCOMPARE(commit(pane, list.GetRootItem(), QStringLiteral("FORATI mattoni")), 1);
        QCOMPARE(list.GetFilterData()->GetIds(), QList<qint32>{2});
        QCOMPARE(pane.GetCheck(forati), 1);
        // After a hit the field shows the full text of the choice, not the words typed.
        QCOMPARE(pane.GetEditText(list.GetRootItem()), QStringLiteral("Mattoni forati"));
        // Has to exist before the commit that fails, since it records the message shown there.
        VPromptScript prompt;
        QCOMPARE(commit(pane, list.GetRootItem(), QStringLiteral("vetro")), 0);
        QCOMPARE(prompt.Texts(), QStringList{VArchiviLoadString(15422)});
        // A search without a hit returns 0 and leaves the former choice in place.
        QCOMPARE(list.GetFilterData()->GetIds(), QList<qint32>{2});
        // Emptying the field is accepted and clears the choice.
        QCOMPARE(commit(pane, list.GetRootItem(), QString()), 1);
        QVERIFY(list.GetFilterData()->IsEmpty());
    }

    // A text filter has an edit node and, with SetUseCase, a case box. Committing text applies the
    // filter, while clicking the ticked root lifts it.
    void textNodes()
    {
        TestPane pane;
        VFilterText text;
        text.SetUseCase(1);
        pane.Add(1, &text, QStringLiteral("Descrizione"));
        QCOMPARE(childNodes(pane, text.GetRootItem()), (QList<VFilterNode>{text.GetEditNode(), text.GetCaseNode()}));
        // The case box of a filter not applied changes only the flag.
        pane.ClickButton(text.GetCaseNode());
        QCOMPARE(text.GetFilterData()->GetCase(), 1);
        QCOMPARE(pane.changes(), 0);
        QCOMPARE(commit(pane, text.GetEditNode(), QStringLiteral("Muro")), 1);
        QCOMPARE(pane.GetCheck(text.GetRootItem()), 1);
        QCOMPARE(pane.changes(), 1);
        int match = 1;
        // The case flag set above is in force, so "muro" does not match the search "Muro".
        text.Select(match, QStringLiteral("muro a secco"));
        QCOMPARE(match, 0);
        pane.ClickButton(text.GetRootItem());
        QCOMPARE(text.GetFilterData()->IsApplied(), 0);
        // Lifting the filter keeps its text, so it can be applied again without retyping.
        QCOMPARE(text.GetFilterData()->GetText(), QStringLiteral("Muro"));
    }

    // A single number: the no-value entry, typed values, letters refused.
    void numberNodes()
    {
        TestPane pane;
        VFilterNumber number;
        pane.Add(1, &number, QStringLiteral("Prezzo"));
        const VFilterNode top = number.GetRootItem();
        QCOMPARE(pane.GetItemEditType(top), int(VFilterItemHost::EditCombo));
        QCOMPARE(pane.GetComboBoxSelected(top), 0);
        // The input follows Italian notation: the dot groups thousands and the comma starts the
        // decimals, which gives 1234.5.
        QCOMPARE(commit(pane, top, QStringLiteral("1.234,5")), 1);
        QCOMPARE(number.GetFilterData()->m_dValue, 1234.5);
        QCOMPARE(pane.GetCheck(top), 1);
        VPromptScript prompt;
        QCOMPARE(commit(pane, top, QStringLiteral("abc")), 0);
        QCOMPARE(prompt.Texts().size(), 1);
        QCOMPARE(number.GetFilterData()->m_dValue, 1234.5);
        // Entry 0 of the combo is the no-value entry. It is chosen by index, so the empty text is
        // not used.
        QCOMPARE(commit(pane, top, QString(), 0), 1);
        QCOMPARE(number.GetFilterData()->m_bNoValue, 1);
    }

    // The to node comes with range mode and goes without it.
    void rangeNodes()
    {
        TestPane pane;
        VFilterNumberLongRange range;
        pane.Add(1, &range, QStringLiteral("Quantità"));
        const VFilterNode top = range.GetRootItem();
        QCOMPARE(childNodes(pane, top), (QList<VFilterNode>{range.GetRangeNode(), range.GetFromNode()}));
        QCOMPARE(pane.GetItemText(range.GetFromNode()), VArchiviLoadString(15414));
        pane.ClickButton(range.GetRangeNode());
        QCOMPARE(pane.changes(), 0); // not applied yet
        QVERIFY(range.GetToNode());
        // The from node's label changes with the mode, from string 15414 to 15415, because the
        // node now holds a lower bound and no longer a single value.
        QCOMPARE(pane.GetItemText(range.GetFromNode()), VArchiviLoadString(15415));
        QCOMPARE(commit(pane, range.GetFromNode(), QStringLiteral("10")), 1);
        QCOMPARE(commit(pane, range.GetToNode(), QStringLiteral("20")), 1);
        int match = 1;
        // 21 lies just above the committed range 10 to 20, so the flag drops to 0.
        range.Select(match, 21, 0);
        QCOMPARE(match, 0);
        pane.ClickButton(range.GetRangeNode());
        // The handle goes back to zero when the node is removed, so fetch it anew after each
        // switch instead of keeping a copy.
        QCOMPARE(range.GetToNode(), VFilterNode(0));
        QCOMPARE(childNodes(pane, top).size(), 2);
        // The two commits and the last switch count. The first switch did not, as the filter was
        // not applied then.
        QCOMPARE(pane.changes(), 3);
    }

    // The type node decides the layout: type 1 adds a second date node, type 2 removes it and
    // turns the first node's list into years.
    void dateRangeNodes()
    {
        TestPane pane;
        VFilterDateRange dates;
        dates.SetYears(2009, 2011);
        pane.Add(1, &dates, QStringLiteral("Data"));
        QVERIFY(!dates.GetSecondNode());
        QCOMPARE(commit(pane, dates.GetTypeNode(), QString(), 1), 1);
        QVERIFY(dates.GetSecondNode());
        QCOMPARE(commit(pane, dates.GetFirstNode(), QStringLiteral("20/3/2011")), 1);
        // The accepted date is written back with two-digit day and month.
        QCOMPARE(pane.GetComboBoxText(dates.GetFirstNode()), QStringLiteral("20/03/2011"));
        QCOMPARE(commit(pane, dates.GetTypeNode(), QString(), 2), 1);
        QVERIFY(!dates.GetSecondNode());
        QCOMPARE(pane.GetComboBoxStrings(dates.GetFirstNode()),
                 (QStringList{VArchiviLoadString(15411), QStringLiteral("2009"), QStringLiteral("2010"), QStringLiteral("2011")}));
        VPromptScript prompt;
        // "99" is refused in year mode with message 15397.
        QCOMPARE(commit(pane, dates.GetFirstNode(), QStringLiteral("99")), 0);
        QCOMPARE(prompt.Texts(), QStringList{VArchiviLoadString(15397)});
        // Entry 0 is string 15411 and the years follow from 2009, so index 3 is 2011. It is stored
        // as the first of January of that year.
        QCOMPARE(commit(pane, dates.GetFirstNode(), QString(), 3), 1);
        QCOMPARE(dates.GetFilterData()->m_dtFrom.date(), QDate(2011, 1, 1));
        QString tooltip;
        dates.GetTooltip(tooltip);
        QCOMPARE(tooltip, QStringLiteral("Data: anno 2011"));
    }

    // The choice is put in the data before any year node exists. Load then creates the nodes 2009
    // to 2011 and ticks the second one from that data.
    void yearNodes()
    {
        TestPane pane;
        VFilterDateYear years;
        years.GetFilterData()->Set(2010);
        pane.Add(1, &years, QStringLiteral("Anno"));
        years.Load(2009, 2011);
        const QList<VFilterNode> nodes = childNodes(pane, years.GetRootItem());
        QCOMPARE(nodes.size(), 3);
        QCOMPARE(pane.GetItemText(nodes[1]), QStringLiteral("2010"));
        QCOMPARE(pane.GetCheck(nodes[1]), 1);
    }

    // Years from the dates that statements find: the range offers the years
    // of each span, the year filter every year from the first to the last.
    void yearsFromDatabase()
    {
        // Declared before the database, so it is destroyed after it and the directory outlives the
        // database object.
        QTemporaryDir dir;
        VdbDatabase db;
        db.Create(dir.filePath(QStringLiteral("date.db")));
        for (const char *table : {"Misure", "Stati"})
            db.Execute(QStringLiteral("CREATE TABLE [%1] ([Data] TEXT)").arg(QLatin1String(table)));
        // The column is TEXT, so MIN and MAX compare strings. That gives the right ends because
        // the dates are written year first with padded digits.
        for (const char *date : {"2005-03-01 00:00:00", "2007-11-30 10:00:00"})
            db.Execute(QStringLiteral("INSERT INTO [Misure] ([Data]) VALUES (?)"), {QString::fromLatin1(date)});
        for (const char *date : {"2010-01-15 00:00:00", "2011-06-30 00:00:00"})
            db.Execute(QStringLiteral("INSERT INTO [Stati] ([Data]) VALUES (?)"), {QString::fromLatin1(date)});
        // Two statements parted by a semicolon, each giving one row with the ends of one span
        // under the names Da and A.
        const QString queries = QStringLiteral("SELECT MIN([Data]) AS Da, MAX([Data]) AS A FROM [Misure];"
                                               "SELECT MIN([Data]) AS Da, MAX([Data]) AS A FROM [Stati]");
        VFilterDateRange range;
        range.SetYears(&db, queries, QStringLiteral("Da"), QStringLiteral("A"));
        // The spans are 2005 to 2007 and 2010 to 2011, so 2008 and 2009 are left out. A carriage
        // return parts the years.
        QCOMPARE(range.GetYears(), QStringLiteral("2005\r2006\r2007\r2010\r2011"));
        TestPane pane;
        VFilterDateYear years;
        pane.Add(1, &years, QStringLiteral("Anno"));
        years.Load(&db, queries, QStringLiteral("Da"), QStringLiteral("A"));
        // 2005 to 2011 without a gap makes seven nodes, two more than the range offers.
        QCOMPARE(childNodes(pane, years.GetRootItem()).size(), 7);
    }

    // Two filters share one pane under different ids. The first has a combo with three entries,
    // the second is a plain on/off button.
    void yesNoNodes()
    {
        TestPane pane;
        VFilterBool yesNo;
        VFilterBoolSimple onOff;
        pane.Add(1, &yesNo, QStringLiteral("IVA"));
        pane.Add(2, &onOff, QStringLiteral("Solo attivi"));
        const VFilterNode top = yesNo.GetRootItem();
        QCOMPARE(pane.GetComboBoxStrings(top).size(), 3);
        QCOMPARE(commit(pane, top, QString(), 2), 1);
        QCOMPARE(yesNo.GetFilterData()->m_bApplied, 1);
        // Entry 2 stores 0, so a combo index must not be taken for the stored value.
        QCOMPARE(yesNo.GetFilterData()->m_nValue, 0);
        QCOMPARE(pane.GetCheck(top), 1);
        pane.ClickButton(top);
        // Unticking moves the combo to entry 0, the one that stands for no filter.
        QCOMPARE(pane.GetComboBoxSelected(top), 0);
        pane.ClickButton(top);
        QCOMPARE(pane.GetComboBoxSelected(top), 2); // the former choice comes back
        pane.ClickButton(onOff.GetRootItem());
        QCOMPARE(onOff.IsApplied(), 1);
        QCOMPARE(pane.GetItemColor(onOff.GetRootItem()), VFilterItemHost::ColorApplied);
    }

    // A single date is matched by calendar day: a row at 17:00 on the committed day passes.
    void singleDateNodes()
    {
        TestPane pane;
        VFilterDate date;
        pane.Add(1, &date, QStringLiteral("Consegna"));
        QCOMPARE(commit(pane, date.GetRootItem(), QStringLiteral("10/03/2011")), 1);
        int match = 1;
        date.Select(match, QDateTime(QDate(2011, 3, 10), QTime(17, 0)).toSecsSinceEpoch(), 0);
        QCOMPARE(match, 1);
        QString tooltip;
        date.GetTooltip(tooltip);
        QCOMPARE(tooltip, QStringLiteral("Consegna: 10/03/2011"));
    }
};
VTEST_CLASS(tst_VFilterNodes)
#include "tst_VFilterNodes.moc"
