/*
 * Prints documents under six nested headings and compares the text read back from the pages with a
 * hand-built list. A row set adds three reference ids to the fixture's documents, and the report
 * turns the current row into a key for the level being grouped. Group order, key order and the
 * expected list must therefore agree. Two smaller tests use one group at a time: how work nodes
 * hang under their ancestors, and how a stored chapter key is translated when it is loaded again.
 */
#include "vtest.h"

#include "ReportFixture.h"
#include "VCapitoliStandardReportGroup.h"
#include "VCategorieDM14313.h"
#include "VCategorieDM14313ReportGroup.h"
#include "VCategorieStandardReportGroup.h"

#include "VdbTableMaps.h"

#include <QtTest>

namespace {

// Documents with a standard chapter, a standard category and a work of the
// decree besides their VAT rate, payment term and date.
class FullDocumentRows : public DocumentRows {
public:
    // The three columns must exist in Documenti before the rows are opened; the test adds them
    // with ALTER TABLE first.
    explicit FullDocumentRows(VdbDatabase *db) : DocumentRows(db)
    {
        AddColumn(m_Capitolo, "IdCapitolo");
        AddColumn(m_Categoria, "IdCategoria");
        AddColumn(m_Opera, "IdDM");
    }
    VdbLongColumn m_Capitolo, m_Categoria, m_Opera;
};

// The six groups in the order of the report: VAT, payment, chapter,
// category, work, date.
class FullReport : public DocumentReport {
public:
    using DocumentReport::DocumentReport;
    // Fills the key for one grouping level from the given row. The level is the position at which
    // the group was added to the report.
    bool OnGetKey(int level, VdbRecordset &rs, VdbBookmark row, VdbRecordsetReportGroup::KeyBase &key) override
    {
        auto &docs = static_cast<FullDocumentRows &>(rs);
        // The columns read the current record, so the move has to come before the values are
        // taken.
        docs.MoveBookmark(row);
        // Indexed by level, so the order must match the AddGroup calls: level 2 gives IdCapitolo,
        // level 4 gives IdDM. The date at level 5 has no entry; it must arrive with another key
        // type and fall through to the base class.
        const long ids[5] = {docs.m_Iva.GetValue(), docs.m_Pagamento.GetValue(), docs.m_Capitolo.GetValue(),
                             docs.m_Categoria.GetValue(), docs.m_Opera.GetValue()};
        if (auto *k = dynamic_cast<VReportIdKey *>(&key)) {
            k->m_lId = ids[level];
            return true;
        }
        return DocumentReport::OnGetKey(level, rs, row, key);
    }
};

// Appends a chapter under the given parent and returns the result of Update(), which the test uses
// as the new record's id. The text is stored twice, as RTF and as plain text.
long addChapter(VCapitoliStandardTable &t, long parent, const char *code, const char *text)
{
    t.AddNewLast(parent);
    t.m_Codice.SetValue(QString::fromLatin1(code));
    t.m_Text.SetValue(ReportFixture::rtf(text));
    t.m_ViewText.SetValue(QString::fromLatin1(text));
    return t.Update();
}

// Adds a category at the top, in subdivision 0. The test opens both the table and the category
// group with that same 0.
long addCategory(VCategorieStandardTable &t, const char *code, const char *text)
{
    t.AddNewLast(0);
    t.m_Suddivisione.SetValue(0);
    t.m_Codice.SetValue(QString::fromLatin1(code));
    t.m_Text.SetValue(ReportFixture::rtf(text));
    t.m_ViewText.SetValue(QString::fromLatin1(text));
    return t.Update();
}

// The node texts of a work from its category down.
QStringList workPath(int id)
{
    QStringList path;
    // Climbs until the parent id is 0 and prepends at each step, so the root ends up first. An id
    // of 0 gives an empty list.
    for (int n = id; n; n = VCategorieDM14313::GetIdParent(n))
        path.prepend(VCategorieDM14313::GetTextId(n));
    return path;
}

} // namespace

// A report grouped by every reference-data group and the date.
class tst_VReportGroupsAll : public QObject {
    Q_OBJECT
private slots:
    void sixGroupsHeadsInOrder()
    {
        ReportFixture r;
        VdbDatabase &db = r.f.db;
        VCapitoliStandardTable chapters(&db);
        chapters.Open(1);
        const long murature = addChapter(chapters, chapters.GetMainType(1), "1.1", "Murature");
        const long impianti = chapters.GetMainType(2);
        VCategorieStandardTable categories(&db);
        categories.Open(0);
        const long strutture = addCategory(categories, "A", "Strutture");
        const long finiture = addCategory(categories, "B", "Finiture");
        const int work = VCategorieDM14313::GetIdFromOpera(0);
        db.Execute(QStringLiteral("ALTER TABLE Documenti ADD COLUMN IdCapitolo INTEGER"));
        db.Execute(QStringLiteral("ALTER TABLE Documenti ADD COLUMN IdCategoria INTEGER"));
        db.Execute(QStringLiteral("ALTER TABLE Documenti ADD COLUMN IdDM INTEGER"));
        // Leaves three documents, few enough to write the whole expected text out.
        db.Execute(QStringLiteral("DELETE FROM Documenti WHERE Id > 3"));
        // Documents 1 and 2 differ in category alone, so their VAT, payment and chapter heads are
        // expected once. Strutture (code A) comes before Finiture (code B), which puts document 2
        // ahead of document 1.
        db.Execute(QStringLiteral("UPDATE Documenti SET IdIva=2, IdPagamento=2, IdCapitolo=?, IdCategoria=?, IdDM=? WHERE Id=1"),
                   {qlonglong(murature), qlonglong(finiture), work});
        db.Execute(QStringLiteral("UPDATE Documenti SET IdIva=2, IdPagamento=2, IdCapitolo=?, IdCategoria=?, IdDM=? WHERE Id=2"),
                   {qlonglong(murature), qlonglong(strutture), work});
        // Document 3 covers the missing values: category 0 and work 0 print no head, and a null
        // date prints "Senza data". Its VAT id 1 is the 10% rate, expected after the 22% rate of
        // id 2, so heads do not follow the ids.
        db.Execute(QStringLiteral("UPDATE Documenti SET IdIva=1, IdPagamento=1, IdCapitolo=?, IdCategoria=0, IdDM=0, "
                                  "Data=NULL WHERE Id=3"),
                   {qlonglong(impianti)});

        VCapitoliStandardReportGroup chapterGroup;
        VCategorieStandardReportGroup categoryGroup;
        VCategorieDM14313ReportGroup workGroup;
        VReportPrintData chapterPrint, categoryPrint, workPrint;
        VReportOption chapterOption, categoryOption, workOption;
        for (VReportPrintData *p : {&chapterPrint, &categoryPrint, &workPrint}) {
            p->context = &r.context;
            p->description = r.line;
        }
        chapterGroup.SetPrintData(&chapterPrint);
        chapterGroup.SetOptionData(&chapterOption);
        chapterGroup.DataOpen(&db);
        categoryGroup.SetPrintData(&categoryPrint);
        categoryGroup.SetOptionData(&categoryOption);
        categoryGroup.DataOpen(&db, 0);
        workGroup.SetPrintData(&workPrint);
        workGroup.SetOptionData(&workOption);

        FullReport report(r.printer);
        // The list type is spelled out because the groups have different classes and no common
        // type could be deduced. The sequence fixes the levels that OnGetKey() indexes by.
        for (VdbRecordsetReportGroup *g : std::initializer_list<VdbRecordsetReportGroup *>{
                 &r.iva, &r.pagamenti, &chapterGroup, &categoryGroup, &workGroup, &r.date})
            report.AddGroup(g);
        report.AddLineRow(&r.lineRow);
        report.m_row = &r.docRow;
        report.m_rowColumn = r.doc;
        FullDocumentRows rows(&db);
        rows.Open();
        // The node tree has to be built from the rows before Print() can walk it.
        report.Build(rows);
        QVERIFY(r.printer.BeginPrint(&r.out));
        r.printer.RowUse(&r.docRow, 1);
        report.Print();
        r.printer.EndPrint();
        QStringList lines;
        for (const VPPage &p : r.out.GetPages())
            lines += p.Text().split(u'\n');

        QStringList expected{"IVA 22 - Aliquota ordinaria", "Trenta giorni", "Murature", "Strutture"};
        // The work's path appears twice in the list, because the same work sits under two
        // different categories.
        expected += workPath(work);
        expected += QStringList{"01/03/2024 00:00", "Documento 2", "Finiture"};
        expected += workPath(work);
        expected += QStringList{"05/03/2024 00:00", "Documento 1", "IVA 10 - Aliquota ridotta", "Sessanta giorni"};
        // The comma expression calls GetText() first, drops its result and then takes the plain
        // text of the record just moved to. If the move fails, an empty string is expected.
        expected += QStringList{chapters.Move(impianti) ? (chapters.GetText(), chapters.m_ViewText.GetValue()) : QString()};
        expected += QStringList{"Senza data", "Documento 3"};
        // Long texts wrap: compare the text as one reads it aloud.
        QCOMPARE(lines.join(u' '), expected.join(u' '));
    }

    void workNodesNestUnderTheirAncestors()
    {
        ReportFixture r;
        VCategorieDM14313ReportGroup group;
        FullReport report(r.printer);
        report.AddGroup(&group);
        const int work = VCategorieDM14313::GetIdFromOpera(0);
        const int sibling = VCategorieDM14313::GetIdFromOpera(1);
        // Precondition of the test: the first two works share a parent, otherwise the shared-node
        // checks below would mean nothing.
        QCOMPARE(VCategorieDM14313::GetIdParent(work), VCategorieDM14313::GetIdParent(sibling));
        VReportIdKey key(QString(), work);
        // One request for a work also yields its ancestors: the tree gets a category at level 0, a
        // destination at level 1 and the work at level 2.
        VdbRecordsetReportNode *a = group.GetNode(&key, nullptr);
        key.m_lId = sibling;
        VdbRecordsetReportNode *b = group.GetNode(&key, nullptr);
        QCOMPARE(report.GetNodes().size(), 1); // one category at the top
        QVERIFY(a->parent && a->parent == b->parent); // the same destination node
        QCOMPARE(a->parent->parent, report.GetNodes().first());
        QCOMPARE(report.GetLevelPrintable(a), 2);
        QCOMPARE(a->parent->id, long(VCategorieDM14313::GetIdParent(work)));
    }

    void chapterKeysFollowTheImportMaps()
    {
        ReportFixture r;
        VCapitoliStandardReportGroup group;
        FullReport report(r.printer);
        report.AddGroup(&group);
        group.DataOpen(&r.f.db);
        const long top = group.GetTable()->GetMainType(3);
        // The list holds plain pointers, so the keys are released by hand at the end.
        QList<VdbRecordsetReportGroup::KeyBase *> keys{new VReportIdKey(QStringLiteral("CapitoliStandard"), top)};
        QByteArray bytes;
        {
            VArchive ar(&bytes, VArchive::store);
            // Written twice because each of the two loads below consumes one copy from the
            // archive.
            group.KeyIESerialize(keys, ar, nullptr, nullptr, nullptr);
            group.KeyIESerialize(keys, ar, nullptr, nullptr, nullptr);
            ar.Flush();
        }
        VCapitoliStandardTable::IEData_t data;
        // Maps the stored chapter id to 4242, a value that can be told apart from the id in the
        // bank.
        data.Maps().Set(QStringLiteral("CapitoliStandard"), top, 4242);
        VArchive ar(&bytes, VArchive::load);
        group.KeyIESerialize(keys, ar, &data, nullptr, nullptr);
        QCOMPARE(static_cast<VReportIdKey *>(keys[0])->m_lId, 4242L);
        // The key held 4242 after the first load, so getting the original id back shows that this
        // load really set it.
        group.KeyIESerialize(keys, ar, nullptr, nullptr, &r.f.db); // no map: by code
        QCOMPARE(static_cast<VReportIdKey *>(keys[0])->m_lId, top);
        qDeleteAll(keys);
    }
};

VTEST_CLASS(tst_VReportGroupsAll)
#include "tst_VReportGroupsAll.moc"
