/*
 * Tests a grid column that shows a foreign key as the code and text of the row it points to.
 * Before each test, init builds a new database with two chapters and three entries: one pointing
 * to chapter 1, one without a chapter and one pointing to Id 9, which does not exist yet. The
 * tests address those entries as grid rows 1, 2 and 3, so the order of the inserts matters.
 * Chapter data passes through OnLoad into the column's choices and from there into the cells, and
 * notices sent through m_chapters make the column load again.
 */
#include "ListFixture.h"
#include "vtest.h"

#include "VPromptScript.h"
#include "VSinkServer.h"
#include "VGridDbReferenceColumn3.h"

#include <QSqlQuery>
#include <QTemporaryDir>
#include <QtTest>

using namespace gridtest;

namespace {

// Chapters (table Capitolo) as choices: the column reads them in OnLoad.
class ChapterColumn : public VGridDbReferenceColumn3 {
public:
    using VGridDbReferenceColumn3::VGridDbReferenceColumn3;
    // Reset comes before the query, so a second load replaces the choices instead of doubling
    // them. With a null database the list stays empty, but the call still counts in loads.
    void OnLoad(VdbDatabase *db, long) override
    {
        ++loads;
        Reset();
        if (!db)
            return;
        QSqlQuery q = db->Query(QStringLiteral("SELECT [Id],[Codice],[Testo] FROM [Capitolo] ORDER BY [Id]"));
        while (q.next())
            Add(long(q.value(0).toLongLong()), q.value(1).toString(), q.value(2).toString());
    }
    int loads = 0;
};

class ChapterGrid : public EntryGrid {
public:
    explicit ChapterGrid(EntryTable &table)
        : EntryGrid(table)
        , chapter(table.m_chapter)
    {
        ColDbAdd(2, &chapter, QStringLiteral("Capitolo"), 160, 0);
    }
    ChapterColumn chapter;
};

} // namespace

// The reference column shows the code and text of the referenced row, reads
// typed codes, and follows changes of the referenced table.
class tst_VGridDbReferenceColumn3 : public QObject {
    Q_OBJECT

    QTemporaryDir m_dir;
    std::unique_ptr<VdbDatabase> m_db;
    std::unique_ptr<EntryTable> m_table;
    std::unique_ptr<ChapterGrid> m_grid;
    VSinkServer m_chapters; // notices of the chapter table

private slots:
    void init()
    {
        // Each object is built on the next one, grid on table and table on database, so they are
        // released in that order. Assigning m_db then destroys the old database before its file is
        // removed.
        m_grid.reset();
        m_table.reset();
        m_db = std::make_unique<VdbDatabase>();
        const QString path = m_dir.filePath(QStringLiteral("ref.db"));
        QFile::remove(path);
        m_db->Create(path);
        EntryTable::Create(*m_db);
        m_db->Execute(QStringLiteral("CREATE TABLE [Capitolo] ([Id] INTEGER PRIMARY KEY, [Codice] TEXT, [Testo] TEXT)"));
        m_db->Execute(QStringLiteral("INSERT INTO [Capitolo] VALUES (1,'C1','Scavi'),(2,'C2','Murature')"));
        m_table = std::make_unique<EntryTable>(m_db.get());
        m_table->Open(0);
        m_table->Put(QStringLiteral("con"), 1);
        m_table->Put(QStringLiteral("senza"));
        m_table->Put(QStringLiteral("perso"), 9);
        m_grid = std::make_unique<ChapterGrid>(*m_table);
        m_grid->SetRecordset(m_table.get(), VGridCore::attrEdit | VGridCore::attrAdd);
        // The choices have to be loaded before the first cell is read, and followsTheReferencedRow
        // counts its reloads from this one.
        m_grid->chapter.LoadEvent(0);
        m_grid->chapter.SinkSetServer(&m_chapters);
    }

    void showsCodeAndText()
    {
        QCOMPARE(m_grid->CellGetText(1, 1), QStringLiteral("C1 - Scavi"));
        QCOMPARE(m_grid->CellGetText(2, 1), QString());
        QCOMPARE(m_grid->CellGetText(3, 1), QString());
        QCOMPARE(m_grid->CellGetEdit(1, 1).toString(), QStringLiteral("C1"));
        // Key 9 has no chapter, so row 3 is blank like the null in row 2 until this style gives it
        // a text. Row 2 must still be reported as null afterwards.
        m_grid->chapter.SetNullStyleAsNonAppartenenti();
        m_grid->RowReload(false);
        QCOMPARE(m_grid->CellGetText(3, 1), QStringLiteral("Non appartenente"));
        VGridData d(VGridData::kindDisplay, 2, 1);
        m_grid->CellGetDisplay(d);
        QVERIFY(d.null);
    }

    void typedCodes_data()
    {
        QTest::addColumn<bool>("nullable");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("accepted");
        QTest::addColumn<qlonglong>("stored");
        QTest::newRow("known code") << true << "C2" << true << 2LL;
        // Codes match by exact case, so "c2" counts as unknown. A nullable column takes that as
        // null, while a column that is not nullable refuses it and keeps chapter 1.
        QTest::newRow("other letter case, nullable") << true << "c2" << true << 0LL;
        QTest::newRow("cleared, nullable") << true << "" << true << 0LL;
        QTest::newRow("other letter case, not nullable") << false << "c2" << false << 1LL;
        QTest::newRow("unknown, not nullable") << false << "X9" << false << 1LL;
    }
    void typedCodes()
    {
        QFETCH(bool, nullable);
        QFETCH(QString, typed);
        QFETCH(bool, accepted);
        QFETCH(qlonglong, stored);
        m_grid->chapter.SetNullable(nullable);
        VPromptScript prompt;
        QVERIFY(m_grid->MoveFocus(1, 1));
        QCOMPARE(m_grid->CellSetEdit(1, 1, typed), accepted);
        if (!accepted)
            QCOMPARE(prompt.Texts(), QStringList{QStringLiteral("Non può essere nullo.")});
        // Leaving row 1 saves the accepted edit; without this move the lookup would still read the
        // old key.
        QVERIFY(m_grid->MoveFocus(2, 1));
        QVariant v;
        m_db->Lookup(v, QStringLiteral("[IdCapitolo]"), QStringLiteral("[Voce]"), QStringLiteral("[Nome]='con'"));
        // A stored null is read as 0 here, which is how the data rows write "no chapter".
        QCOMPARE(v.isNull() ? 0LL : v.toLongLong(), stored);
    }

    void followsTheReferencedRow()
    {
        QCOMPARE(m_grid->CellGetText(1, 1), QStringLiteral("C1 - Scavi"));
        const int loads = m_grid->chapter.loads;
        m_db->Execute(QStringLiteral("UPDATE [Capitolo] SET [Testo]='Scavi e rinterri' WHERE [Id]=1"));
        // The test sends the notice itself, since the UPDATE goes straight to the database and
        // m_chapters belongs to the test.
        m_chapters.SinkAdviseItemEdit(1);
        QCOMPARE(m_grid->chapter.loads, loads + 1);
        QCOMPARE(m_grid->CellGetText(1, 1), QStringLiteral("C1 - Scavi e rinterri"));
        // A row added to the referenced table becomes a choice.
        m_db->Execute(QStringLiteral("INSERT INTO [Capitolo] VALUES (9,'C9','Finiture')"));
        // Entry 3 has held key 9 since init, so its cell gains a text without the entry being
        // touched.
        m_chapters.SinkAdviseItemAdd(9);
        QCOMPARE(m_grid->CellGetText(3, 1), QStringLiteral("C9 - Finiture"));
    }
};

VTEST_CLASS(tst_VGridDbReferenceColumn3)
#include "tst_VGridDbReferenceColumn3.moc"
