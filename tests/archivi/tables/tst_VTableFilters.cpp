/*
 * Runs filter trees and grid column choices against a job database, without showing a window. Each
 * filter is bound to its criteria and m_db, added to a pane and only then loaded; after that the
 * tests walk its nodes through the pane and send it edits and commands. Results are checked in the
 * tree or directly in the tables. Functions given to the static SetEditor() take the place of the
 * windows that the commands open, and they change the tables behind the tree's back to show that
 * it reloads.
 */
#include "vtest.h"
#include "JobDatabaseCase.h"

#include "VArchiviEventiCategoriaFilter.h"
#include "VCapitoliStandardDbColumn.h"
#include "VCapitoliStandardFilter.h"
#include "VCapitoliStandardTable.h"
#include "VArchiviTipologieFilter.h"
#include "VArchiviTipologieLavoroFilter.h"
#include "VPagamentiDBColumn.h"
#include "VPagamentiFilter.h"
#include "VPagamentiTable.h"
#include "VCmdUI.h"
#include "VFilterTreeData.h"
#include "VFilterViewModel.h"
#include "VdbDatabase.h"

#include <QtTest>
#include <memory>

// The standard chapters and the event categories as filters of a pane:
// what the chapters' tree refuses on its top chapters, the first opening
// that makes them, and the categories renamed in place and edited through
// their window.
class tst_VTableFilters : public JobDatabaseCase {
    Q_OBJECT

    long count(const QString &table, const QString &condition = QStringLiteral("1=1"))
    {
        // The default condition holds for each row, so leaving it out counts the whole table.
        long n = 0;
        m_db->Lookup(n, QStringLiteral("COUNT(*)"), table, condition);
        return n;
    }

private slots:
    void chaptersKeepTheirTopChapters()
    {
        VFilterViewModel pane;
        VFilterTreeData criteria;
        VCapitoliStandardFilter item;
        item.SetFilterData(&criteria, m_db, 1);
        pane.Add(1, &item, QStringLiteral("Capitoli standard"));
        item.Load();
        // Loading also writes here: the chapters table now has nine root rows that the test never
        // inserted.
        QCOMPARE(count(QStringLiteral("[CapitoliStandard]"), QStringLiteral("[IdParent] IS NULL")), 9L);

        const VFilterNode top = pane.GetChildItem(item.GetRootItem());
        VFilterNode first = top;
        // The root's first child need not be a chapter, so siblings are skipped until one is. If
        // there is none the loop ends on a null node, which the next check reports.
        while (first && !item.IsTopChapter(first))
            first = pane.GetNextSiblingItem(first);
        QVERIFY(first);
        const VFilterNode second = pane.GetNextSiblingItem(first);
        QVERIFY(item.IsTopChapter(second));
        // These calls return 0 for refused and 1 for done. The set of top chapters is fixed, so
        // nothing can be added under the root or beside one of them, while adding inside one is
        // allowed.
        QCOMPARE(item.AddItem(item.GetRootItem(), VFilterDBTree::AddLast, 0), 0);
        QCOMPARE(item.AddItem(first, VFilterDBTree::AddAt, 0), 0);
        QCOMPARE(item.AddItem(first, VFilterDBTree::AddAfter, 0), 0);
        QCOMPARE(item.AddItem(first, VFilterDBTree::AddLast, 0), 1);
        QCOMPARE(item.DeleteItem(first, 0), 0);
        // A top chapter may change places with its siblings but can't become the child of another.
        // The second one is used because moving up needs a sibling before it.
        QCOMPARE(item.MoveItem(second, VFilterDBTree::MoveIn, 0), 0);
        QCOMPARE(item.MoveItem(second, VFilterDBTree::MoveUp, 0), 1);

        // Only the first opening makes the missing top chapters.
        m_db->Execute(QStringLiteral("DELETE FROM [CapitoliStandard] WHERE [Tipo]=9"));
        // The same filter is loaded a second time: 9 - 1 = 8 root rows remain, so the deleted
        // chapter was not put back.
        item.Load();
        QCOMPARE(count(QStringLiteral("[CapitoliStandard]"), QStringLiteral("[IdParent] IS NULL")), 8L);
    }

    void categoriesRenamedInPlaceAndEdited()
    {
        m_db->Execute(QStringLiteral("INSERT INTO [EventiCategoria] ([Id],[InsOrder],[Nome]) VALUES (1,1,'Riunione')"));
        VFilterViewModel pane;
        VFilterTreeData criteria;
        VArchiviEventiCategoriaFilter item;
        item.SetFilterData(&criteria, m_db, 1);
        pane.Add(1, &item, QStringLiteral("Categoria"));
        item.Load();
        // Nodes are found by the id of their record, which works only after Load() has built them.
        const VFilterNode node = item.GetRecordNode(1);
        QVERIFY(node);
        QCOMPARE(item.OnBeginLabelEdit(node), 1);
        // An empty name is refused. An accepted one is written to the table at once, as the lookup
        // below shows, with no separate save.
        QCOMPARE(item.OnEndLabelEdit(node, QString()), 0);
        QCOMPARE(item.OnEndLabelEdit(node, QStringLiteral("Riunione di cantiere")), 1);
        QString name;
        m_db->Lookup(name, QStringLiteral("[Nome]"), QStringLiteral("[EventiCategoria]"), QStringLiteral("[Id]=1"));
        QCOMPARE(name, QStringLiteral("Riunione di cantiere"));

        // "Categorie..." opens the window; the tree reads what it stored.
        int shown = 0;
        // The function writes category 2 straight to the table and doesn't touch the tree. A node
        // for it can therefore only come from the command reading the table again once the window
        // is done.
        VArchiviEventiCategoriaFilter::SetEditor([this, &shown](VArchiviEventiCategoria &) {
            ++shown;
            m_db->Execute(QStringLiteral("INSERT INTO [EventiCategoria] ([Id],[InsOrder],[Nome]) VALUES (2,2,'Collaudo')"));
        });
        // The return value 1 says the filter knows the command; whether it can be used is reported
        // separately, through the update object.
        VCmdUI update{int(VArchiviEventiCategoriaFilter::CmdCategorie)};
        QCOMPARE(item.OnItemCommandUpdate(item.GetRootItem(), VArchiviEventiCategoriaFilter::CmdCategorie, &update), 1);
        QVERIFY(update.IsEnabled());
        QCOMPARE(item.OnItemCommand(item.GetRootItem(), VArchiviEventiCategoriaFilter::CmdCategorie), 1);
        // The function is held statically and captures the local counter by reference, so it's
        // removed before that counter goes out of scope.
        VArchiviEventiCategoriaFilter::SetEditor({});
        QCOMPARE(shown, 1);
        QVERIFY(item.GetRecordNode(2));
    }

    // A chapter column offers the chapter tree, or one main type's part.
    void chapterColumnChoices()
    {
        VCapitoliStandardTable table(m_db);
        table.Open(1);
        // Adds chapter 3.1 as the last child of main chapter 3. Update() stores it and returns the
        // id that the column is later asked for.
        table.AddNewLast(table.GetMainType(3));
        table.m_Codice.SetValue(QStringLiteral("3.1"));
        table.m_ViewText.SetValue(QStringLiteral("Scavi"));
        const long scavi = table.Update();
        VCapitoliStandardDbColumn column(table.m_Id);
        column.LoadCapitoli(m_db);
        // The nine main chapters and the new one: 9 + 1 = 10.
        QCOMPARE(column.GetItems().size(), 10);
        // The type narrows the choices to one main chapter and what lies below it, here chapter 3
        // at index 0 and 3.1 at index 1, one level deeper. The list is loaded again after the type
        // is set.
        column.SetType(3);
        column.LoadCapitoli(m_db);
        QCOMPARE(column.GetItems().size(), 2);
        QCOMPARE(column.GetItems().at(1).id, scavi);
        QCOMPARE(int(column.GetItems().at(1).level), 1);
        QCOMPARE(column.GetText(scavi), QStringLiteral("3.1 - Scavi"));
    }

    // The types of archive and of work as database trees of the pane: the
    // entries nested under the no-value node's siblings, dragged in one format.
    void typeTreesLoadTheirTables()
    {
        // Row 2 names row 1 as its parent, so "Scuole" must appear nested under "Edifici".
        m_db->Execute(QStringLiteral("INSERT INTO [ArchiviTipologie] ([Id],[IdParent],[IdOrder],[Codice],[DescrizioneView]) "
                                     "VALUES (1,NULL,1,'A','Edifici'),(2,1,1,'A1','Scuole')"));
        m_db->Execute(QStringLiteral("INSERT INTO [ArchiviTipologieLavoro] ([Id],[IdParent],[IdOrder],[Codice],[DescrizioneView]) "
                                     "VALUES (7,NULL,1,'S','Strade')"));
        VFilterViewModel pane;
        VFilterTreeData archivi, lavori;
        VArchiviTipologieFilter tipologie;
        VArchiviTipologieLavoroFilter tipologieLavoro;
        // The two filters share one pane but not their criteria, and each is added under its own
        // number.
        tipologie.SetFilterData(&archivi, m_db, 1);
        tipologieLavoro.SetFilterData(&lavori, m_db, 1);
        pane.Add(1, &tipologie, QStringLiteral("Tipologia"));
        pane.Add(2, &tipologieLavoro, QStringLiteral("Tipologia lavoro"));
        tipologie.Load();
        tipologieLavoro.Load();
        QCOMPARE(pane.GetParentItem(tipologie.GetRecordNode(2)), tipologie.GetRecordNode(1));
        QCOMPARE(pane.GetItemText(tipologie.GetRecordNode(2)), QStringLiteral("A1 - Scuole"));
        QCOMPARE(pane.GetItemText(tipologieLavoro.GetRecordNode(7)), QStringLiteral("S - Strade"));
        // The format is first checked to be set, because two filters without one would also
        // compare equal.
        QVERIFY(tipologie.GetClipFormat() && tipologie.GetClipFormat() == tipologieLavoro.GetClipFormat());
    }

    // The payment terms as a tree of the pane (with the no-term node) whose
    // command opens their window, and as a grid column's choices.
    void paymentTermsFilterAndColumn()
    {
        m_db->Execute(QStringLiteral("INSERT INTO [Pagamenti] ([Id],[InsOrder],[Nome],[DescrizioneView]) VALUES "
                                     "(1,1,'RD','Rimessa diretta'),(2,2,'30GG','A 30 giorni')"));
        VFilterViewModel pane;
        VFilterTreeData criteria;
        VPagamentiFilter item;
        item.SetFilterData(&criteria, m_db, 1);
        pane.Add(1, &item, QStringLiteral("Pagamento"));
        item.Load();
        QVERIFY(item.GetRecordNode(1) && item.GetRecordNode(2));
        QCOMPARE(pane.GetItemText(item.GetRecordNode(2)), QStringLiteral("30GG - A 30 giorni"));
        // The node for "no term" comes first under the root, ahead of the records.
        QCOMPARE(pane.GetItemText(pane.GetChildItem(item.GetRootItem())), QStringLiteral("(nessuno)"));

        // Stores a third term without a description; its node must appear once the command has
        // run.
        VPagamentiFilter::SetEditor([this](VPagamenti &) {
            m_db->Execute(QStringLiteral("INSERT INTO [Pagamenti] ([Id],[InsOrder],[Nome]) VALUES (3,3,'60GG')"));
        });
        VCmdUI update{int(VPagamentiFilter::CommandShow)};
        QCOMPARE(item.OnItemCommandUpdate(item.GetRootItem(), VPagamentiFilter::CommandShow, &update), 1);
        QVERIFY(update.IsEnabled());
        QCOMPARE(item.OnItemCommand(item.GetRootItem(), VPagamentiFilter::CommandShow), 1);
        VPagamentiFilter::SetEditor({});
        QVERIFY(item.GetRecordNode(3));

        // The table is never opened. It only lends its id field to the column, which reads the
        // choices itself through m_db.
        VPagamentiTable table(m_db);
        VPagamentiDBColumn column(table.m_Id);
        column.LoadPagamenti(m_db);
        // Two terms inserted by the test and one by the editor function; the "(nessuno)" node of
        // the tree has no counterpart among the column's choices.
        QCOMPARE(column.GetItems().size(), 3);
        QCOMPARE(column.GetText(1), QStringLiteral("RD - Rimessa diretta"));
        // This term has no description, so its name alone has to find it.
        QCOMPARE(column.FindId(QStringLiteral("60GG")), 3L);
        column.LoadPagamenti(nullptr); // keeps what it has
        QCOMPARE(column.GetItems().size(), 3);
    }
};
VTEST_CLASS(tst_VTableFilters)
#include "tst_VTableFilters.moc"
