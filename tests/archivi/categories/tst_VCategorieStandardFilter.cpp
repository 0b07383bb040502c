/*
 * Opens the category filter on a chain A > A1 > A11 and a separate B, all in subdivision 2, where
 * archive 1 uses A11 alone. The filter is given either an archive or a bare database by
 * SetFilterData, then OpenRecordset and OnLoadSelected decide what is marked. With the archive,
 * the used category and its ancestors are selected; with the database, nothing is marked and the
 * filter cannot be edited. The edit dialog is checked for the property it hands to the text
 * editor.
 */
#include "vtest.h"
#include "CategorieTestArchivio.h"

#include "JobDatabase.h"
#include "VCategorieStandardFilter.h"
#include "VCategorieStandardTable.h"

#include "VFilterDBTreePropertyData.h"
#include "VFilterTreeData.h"
#include "VdbDatabase.h"

#include <QtTest>
#include <memory>

// The category tree of the filter pane: bound to an archive it keeps the
// archive's categories with the ancestors that place them.
class tst_VCategorieStandardFilter : public QObject {
    Q_OBJECT
private:
    TestFolder m_dir;
    std::unique_ptr<JobDatabase> m_job;
    VdbDatabase *m_db = nullptr;
    // Ids of the four categories, set again by init before each test.
    long m_a = 0, m_a1 = 0, m_a11 = 0, m_b = 0;

    long add(VCategorieStandardTable &t, long parent, const QString &code)
    {
        t.AddNewLast(parent);
        t.m_Codice = code;
        return t.Update();
    }

private slots:
    void init()
    {
        m_job = std::make_unique<JobDatabase>(m_dir.FilePath("Lavori.db"));
        m_db = m_job->Get();
        m_db->Execute("INSERT INTO Dedezov (Id, Name, Type, IsUnico, [Delete], Lavoro) VALUES (1, 'A', 1, 0, 0, 0)");
        VCategorieStandardTable t(m_db);
        t.Open(static_cast<unsigned char>(2));
        m_a = add(t, 0, "A");
        m_a1 = add(t, m_a, "A1");
        m_a11 = add(t, m_a1, "A11");
        m_b = add(t, 0, "B");
        // A11 is the deepest category, so A and A1 can be selected only as its ancestors.
        VCategorieStandardTable::AddPertinenza(m_db, 1, m_a11, 2, 0);
    }
    void cleanup()
    {
        m_db = nullptr;
        m_job.reset();
    }

    void archiveKeepsItsCategoriesWithAncestors()
    {
        CategorieTestArchivio archive;
        QVERIFY(archive.SetOpen(m_db, 1, 0, 1, QStringLiteral("A"), 0));
        VFilterTreeData data;
        VCategorieStandardFilter filter;
        filter.SetFilterData(&data, &archive, static_cast<unsigned char>(2));
        QCOMPARE(filter.GetArchivio(), 1L);
        QVERIFY(filter.OpenRecordset());
        // The result is 1 when a selection was made for the archive; the database case below gets
        // 0.
        QCOMPARE(filter.OnLoadSelected(), 1);
        VdbRecordset *rs = filter.GetRecordset();
        for (long id : {m_a, m_a1, m_a11})
            QVERIFY(rs->IsSelected(rs->GetBookmark(id)));
        QVERIFY(!rs->IsSelected(rs->GetBookmark(m_b)));
        filter.CloseRecordset();
        // CloseRecordset drops the recordset, so rs must not be used after it.
        QVERIFY(!filter.GetRecordset());
    }

    // A category's properties are edited with the language marks of the
    // rich-text editor, for a new category as for an existing one.
    void editDialogTakesLanguageMarks_data()
    {
        QTest::addColumn<int>("type");
        // The command travels through the data table as an int and is cast back for GetEditDialog.
        QTest::newRow("edit") << int(VFilterDBTree::Edit);
        QTest::newRow("add after") << int(VFilterDBTree::AddAfter);
    }
    void editDialogTakesLanguageMarks()
    {
        QFETCH(int, type);
        CategorieTestArchivio archive;
        QVERIFY(archive.SetOpen(m_db, 1, 0, 1, QStringLiteral("A"), 0));
        VFilterTreeData data;
        VCategorieStandardFilter filter;
        filter.SetFilterData(&data, &archive, static_cast<unsigned char>(2));
        QVERIFY(filter.OpenRecordset());
        // The caller owns the dialog. It is destroyed before CloseRecordset, while the recordset
        // it was made from is still open.
        std::unique_ptr<VFilterDBTreePropertyData> dialog(
            filter.GetEditDialog(VFilterDBTree::CommandType(type), qint32(m_a1)));
        QVERIFY(dialog);
        const QList<QPair<QString, QVariant>> expected{{QStringLiteral("VEditor::PropertyLanguage"), 1}};
        QCOMPARE(dialog->m_editorProperties, expected);
        dialog.reset();
        filter.CloseRecordset();
    }

    void databaseShowsWholeSubdivisionReadOnly()
    {
        VFilterTreeData data;
        VCategorieStandardFilter filter;
        filter.SetFilterData(&data, m_db, static_cast<unsigned char>(2));
        QVERIFY(!filter.IsEditable());
        QVERIFY(filter.OpenRecordset());
        QCOMPARE(filter.OnLoadSelected(), 0);
        int rows = 0;
        // GetNextInOrder also goes down into the children, so the count reaches all four
        // categories and not just the two at the top.
        for (VdbBookmark bm = filter.GetRecordset()->GetFirst(); !bm.IsNull(); bm = filter.GetRecordset()->GetNextInOrder(bm))
            ++rows;
        QCOMPARE(rows, 4);
    }
};

VTEST_CLASS(tst_VCategorieStandardFilter)
#include "tst_VCategorieStandardFilter.moc"
