/*
 * Exercises the laws and markers databases on real files: creation, upgrade from version 2 to 3,
 * refusal of a newer version, the tree of substitutions, and pasting rows between two files. The
 * folder is one setting shared by all summaries; init() points it at an emptied "dati" and
 * cleanupTestCase() clears it. A summary makes or opens its file in InitDatabase(), and the table
 * classes then work on the database it returns. Three tests run twice, for laws and for markers,
 * chosen by the "laws" column.
 */
#include "vtest.h"

#include "JobDatabase.h"
#include "VArchiviResource.h"
#include "VArchiviLeggiDefGrid.h"
#include "VArchiviLeggiDefTable.h"
#include "VArchiviLeggiTable.h"
#include "VArchiviMarcatoriDefTable.h"
#include "VArchiviRiepilogoLeggi.h"
#include "VArchiviRiepilogoMarcatori.h"
#include "VArchiviTagSide_p.h"
#include "VGridDataObject.h"

#include "VdbDatabase.h"
#include "VdbRecordsetDeleteCheck.h"
#include "VPromptScript.h"

#include <QDir>
#include <QFile>
#include <QSqlQuery>
#include <QtTest>

namespace {

// Loads the message by id, so the expected text follows the language in use.
QString ldbText(int id)
{
    return VArchiviResource().LoadString(id);
}

// Joins the first two columns of each row with a bar, so a query has to return at least two. NULL
// becomes empty text: a law without a substitution reads "L.3|".
QStringList ldbRows(VdbDatabase *db, const QString &sql)
{
    QStringList out;
    QSqlQuery q = db->Query(sql);
    while (q.next())
        out << q.value(0).toString() + '|' + q.value(1).toString();
    return out;
}

} // namespace

// The laws and markers databases: made when missing, brought up from the
// older layout, and their tables.
class tst_VArchiviLeggiDatabase : public QObject {
    Q_OBJECT
private:
    TestFolder m_dir;

private slots:
    void init()
    {
        // Qt runs init() before every test function and every data row, so each starts without
        // database files in this folder.
        QDir(m_dir.FilePath("dati")).removeRecursively();
        VArchiviRiepilogoTags::SetDatabaseFolder(m_dir.FilePath("dati"));
    }
    void cleanupTestCase() { VArchiviRiepilogoTags::SetDatabaseFolder(QString()); }

    void createdAtItsVersion_data()
    {
        QTest::addColumn<bool>("laws");
        QTest::addColumn<QString>("file");
        QTest::addColumn<QString>("definition");
        QTest::addColumn<QStringList>("tables");
        // The order of the table names matters: the main table comes second, where the test looks
        // for the "Abrogato" column.
        QTest::newRow("laws") << true << "Leggi.db" << "Leggi" << QStringList{"LeggiSost", "Leggi"};
        QTest::newRow("markers") << false << "Tags.db" << "Marcatori" << QStringList{"MarcatoriSost", "Marcatori"};
    }
    void createdAtItsVersion()
    {
        QFETCH(bool, laws);
        QFETCH(QString, file);
        QFETCH(QString, definition);
        QFETCH(QStringList, tables);
        // The cast gives both branches one type, which the conditional operator needs for two
        // classes that share only a base.
        std::unique_ptr<VArchiviRiepilogoTags> summary(laws ? static_cast<VArchiviRiepilogoTags *>(new VArchiviRiepilogoLeggi)
                                                            : new VArchiviRiepilogoMarcatori);
        QVERIFY(!summary->IsDatabaseValid());
        // Made before InitDatabase() so that it catches what is asked there; the empty list shows
        // that creating a missing file prompts for nothing.
        VPromptScript prompt;
        summary->InitDatabase();
        QCOMPARE(prompt.Texts(), QStringList());
        QVERIFY(summary->IsDatabaseValid());
        QVERIFY(QFile::exists(m_dir.FilePath("dati/" + file)));
        VdbDatabase *db = summary->GetTagDatabase();
        QCOMPARE(db->GetSchemaVersion(definition), 3);
        for (const QString &t : tables)
            QVERIFY2(db->TableExists(t), qPrintable(t));
        QVERIFY(!db->TableExists("Dedezov")); // not a job database
        // The one expected difference between the two layouts checked here: laws have this column
        // and markers do not.
        QCOMPARE(db->TableColumns(tables.at(1)).contains("Abrogato"), laws);
    }

    // A file of version 2 kept the substitution inline: each distinct text
    // becomes one substitution row that every law of that text points to.
    void upgradedFromVersion2_data()
    {
        QTest::addColumn<bool>("laws");
        QTest::newRow("laws") << true;
        QTest::newRow("markers") << false;
    }
    void upgradedFromVersion2()
    {
        QFETCH(bool, laws);
        const QString table = laws ? "Leggi" : "Marcatori";
        const QString tag = laws ? "TAGLegge" : "TAGMarcatore";
        const QString key = laws ? "IdLeggeSost" : "IdMarcatoreSost";
        QDir().mkpath(m_dir.FilePath("dati"));
        {
            // The block closes the old file before the summary opens and upgrades it.
            VdbDatabase old;
            old.Create(m_dir.FilePath(laws ? "dati/Leggi.db" : "dati/Tags.db"), VdbDatabase::flagNoCheck);
            old.Execute(QStringLiteral("CREATE TABLE [%1] ([Id%2] INTEGER PRIMARY KEY, [InsOrder] INTEGER, [%3] TEXT, "
                                       "[DaSost] TEXT, [Note] TEXT)")
                            .arg(table, laws ? "Legge" : "Marcatore", tag));
            // Covers the three cases of the upgrade: a text used twice, an empty text, and a text
            // used once.
            old.Execute(QStringLiteral("INSERT INTO [%1] ([InsOrder],[%2],[DaSost]) VALUES (1,'L.1','Nuova'), "
                                       "(2,'L.2','Nuova'), (3,'L.3',''), (4,'L.4','Altra')").arg(table, tag));
            // This row is what makes the file count as version 2; it stands under the definition's
            // name, which differs between laws and markers.
            old.Execute("INSERT INTO VdbSchema (Name, Version) VALUES (?, 2)", {laws ? "Leggi" : "Marcatori"});
        }
        std::unique_ptr<VArchiviRiepilogoTags> summary(laws ? static_cast<VArchiviRiepilogoTags *>(new VArchiviRiepilogoLeggi)
                                                            : new VArchiviRiepilogoMarcatori);
        summary->InitDatabase();
        QVERIFY(summary->IsDatabaseValid());
        VdbDatabase *db = summary->GetTagDatabase();
        QCOMPARE(db->GetSchemaVersion(laws ? "Leggi" : "Marcatori"), 3);
        QVERIFY(!db->TableColumns(table).contains("DaSost"));
        // The LEFT JOIN keeps L.3 in the result although it points to no substitution; an inner
        // join would drop it.
        QCOMPARE(ldbRows(db, QStringLiteral("SELECT t.[%1], s.DaSost FROM [%2] t LEFT JOIN [%2Sost] s ON s.[%3]=t.[%3] "
                                         "ORDER BY t.InsOrder").arg(tag, table, key)),
                 (QStringList{"L.1|Nuova", "L.2|Nuova", "L.3|", "L.4|Altra"}));
        long substitutions = 0;
        db->Lookup(substitutions, "COUNT(*)", QStringLiteral("[%1Sost]").arg(table));
        // Four rows give two substitutions: "Nuova" is stored once for L.1 and L.2, "Altra" once
        // for L.4, and the empty text of L.3 gets none.
        QCOMPARE(substitutions, 2L);
    }

    // A file from a newer program is not touched: the summary works without it.
    void newerFileRefused()
    {
        QDir().mkpath(m_dir.FilePath("dati"));
        {
            VdbDatabase newer;
            newer.Create(m_dir.FilePath("dati/Leggi.db"), VdbDatabase::flagNoCheck);
            // One above the version 3 that this program creates.
            newer.Execute("INSERT INTO VdbSchema (Name, Version) VALUES ('Leggi', 4)");
        }
        VArchiviRiepilogoLeggi summary;
        VPromptScript prompt;
        summary.InitDatabase();
        QCOMPARE(prompt.Texts(), QStringList{ldbText(15232)});
        QVERIFY(!summary.IsLeggiDatabaseValid());
        // The database pointer is set even though the laws file was refused, so a null check does
        // not tell whether the file was accepted; IsLeggiDatabaseValid() does.
        QVERIFY(summary.GetTagDatabase());
    }

    void substitutionTablesAndPaths()
    {
        VArchiviRiepilogoLeggi summary;
        summary.InitDatabase();
        VdbDatabase *db = summary.GetTagDatabase();
        VArchiviLeggiDefTable defs(db);
        defs.Open(1);
        // Parent 0 puts the row at the top level. Update() returns the id of the stored row, which
        // is then used as the parent of the next one.
        defs.AddNewLast(0);
        defs.m_DaSost = QStringLiteral("Sicurezza sul lavoro");
        const long top = defs.Update();
        defs.AddNewLast(top);
        defs.m_DaSost = QStringLiteral("Decreto legislativo 81");
        const long child = defs.Update();
        QVERIFY(defs.Move(top));
        QCOMPARE(VArchiviGetDefLeggeCodice(defs), QStringLiteral("Sicurezza sul lavoro"));
        QVERIFY(defs.Move(child));
        // The path joins the parent's text and the row's own with a slash. Here the last part is
        // cut to eight characters, "Decreto " with its blank, while the parent's twenty stay
        // whole.
        QCOMPARE(VArchiviGetDefLeggeCodice(defs), QStringLiteral("Sicurezza sul lavoro/Decreto "));
        // In contrast to the path, the lookup by id gives the full text; 0 and an unknown id give
        // an empty string.
        QCOMPARE(defs.GetBufferedDaSost(child), QStringLiteral("Decreto legislativo 81"));
        QCOMPARE(defs.GetBufferedDaSost(0L), QString());
        QCOMPARE(defs.GetBufferedDaSost(999L), QString());

        VArchiviLeggiTable laws(db);
        laws.Open(1);
        laws.AddNewLast(0);
        laws.m_TAG = QStringLiteral("D.Lgs. 81/2008");
        // Links the law to the child row; this is the use that makes the deletion below fail.
        laws.m_IdDaSost = child;
        laws.Update();
        // The search respects case, and a tag that is not found gives a null bookmark.
        QVERIFY(laws.FindByTAG("d.lgs. 81/2008").IsNull());
        QVERIFY(!laws.FindByTAG("D.Lgs. 81/2008").IsNull());

        // A substitution in use cannot go.
        QVERIFY(defs.Move(child));
        try {
            // Has to throw. If it returned, QFAIL would end the test at the next line.
            defs.Delete();
            QFAIL("deleted");
        } catch (const VdbDeleteCheckException &e) {
            // The expected text has two parts: a message naming the substitution by its shortened
            // path, and on a new line one that ends with the tag of the law using it and a closing
            // quote.
            QCOMPARE(e.message(), ldbText(15353).arg("Sicurezza sul lavoro/Decreto ") + '\n' + ldbText(15196)
                                      + "D.Lgs. 81/2008\"");
        }
    }

    // Rows copied out of the substitutions of another laws (markers)
    // database and pasted into this one's: their texts and notes, after the
    // target row, under its parent; the other database keeps its rows.
    void definitionRowsPastedFromAnotherDatabase_data()
    {
        QTest::addColumn<bool>("laws");
        QTest::newRow("laws") << true;
        QTest::newRow("markers") << false;
    }
    void definitionRowsPastedFromAnotherDatabase()
    {
        QFETCH(bool, laws);
        const VArchiviTagSide_p &side = laws ? VArchiviTagSide_p::Leggi() : VArchiviTagSide_p::Marcatori();
        // Both helpers return a new object that the caller puts into a unique_ptr. The stated
        // return type lets one lambda serve laws and markers.
        auto makeSummary = [laws]() -> VArchiviRiepilogoTags * {
            return laws ? static_cast<VArchiviRiepilogoTags *>(new VArchiviRiepilogoLeggi) : new VArchiviRiepilogoMarcatori;
        };
        auto makeTable = [laws](VdbDatabase *db) -> VArchiviLeggiDefTable * {
            return laws ? new VArchiviLeggiDefTable(db) : new VArchiviMarcatoriDefTable(db);
        };
        std::unique_ptr<VArchiviRiepilogoTags> here(makeSummary());
        here->InitDatabase();
        // The folder is switched only while the second database is made; the first is already open
        // and stays in "dati". init() does not empty "altro", but the two data rows use different
        // file names, Leggi.db and Tags.db, so the source starts empty in both.
        VArchiviRiepilogoTags::SetDatabaseFolder(m_dir.FilePath("altro"));
        std::unique_ptr<VArchiviRiepilogoTags> other(makeSummary());
        other->InitDatabase();
        VArchiviRiepilogoTags::SetDatabaseFolder(m_dir.FilePath("dati"));
        QVERIFY(here->GetTagDatabase() && other->GetTagDatabase());
        // Makes sure there are really two files; otherwise the paste would stay inside one
        // database and prove nothing.
        QVERIFY(!here->GetTagDatabase()->IsSame(*other->GetTagDatabase()));

        std::unique_ptr<VArchiviLeggiDefTable> source(makeTable(other->GetTagDatabase()));
        source->Open(1);
        for (const char *text : {"Sicurezza", "Appalti pubblici"}) {
            source->AddNewLast(0);
            source->m_DaSost = QString::fromLatin1(text);
            source->m_Note = QStringLiteral("nota ") + QString::fromLatin1(text);
            source->Update();
        }
        std::unique_ptr<VArchiviLeggiDefTable> target(makeTable(here->GetTagDatabase()));
        target->Open(1);
        target->AddNewLast(0);
        target->m_DaSost = QStringLiteral("Edilizia");
        const long top = target->Update();
        target->AddNewLast(top);
        target->m_DaSost = QStringLiteral("Testo unico");
        target->Update();

        // The grids work on tables they do not own, and are declared after them so that they are
        // destroyed first.
        VArchiviLeggiDefGrid from(side), into(side);
        from.Reload(source.get());
        into.Reload(target.get());
        // Only expanded rows are counted and numbered: "Edilizia" is row 1 and its child "Testo
        // unico" row 2, the target used below.
        into.RowExpandAll(0);
        QCOMPARE(into.RowGetCount(), 2);
        VGridDataObject data;
        // Rows count from 1, so this range takes both source rows.
        from.SetSelection({{1, 2}});
        from.RowCopy(data);
        data.SetTargetRow(2); // "Testo unico", under "Edilizia"
        QVERIFY(into.RowHasData(data));
        // The effect has to be a copy and not a move, since the rows stay in the other database.
        QCOMPARE(into.RowDataLoad(data), int(VGridDataObject::effectCopy));

        const QString table = QString::fromLatin1(side.defTable);
        // Selecting on the parent shows that the pasted rows became siblings of "Testo unico".
        // Sorting by text makes the comparison independent of the ids they were given.
        QCOMPARE(ldbRows(here->GetTagDatabase(),
                         QStringLiteral("SELECT [DaSost], [Note] FROM [%1] WHERE [IdParent]=%2 ORDER BY [DaSost]")
                             .arg(table).arg(top)),
                 (QStringList{"Appalti pubblici|nota Appalti pubblici", "Sicurezza|nota Sicurezza", "Testo unico|"}));
        // The constant 0 only fills the second column that ldbRows() reads; the count of 2 shows
        // that the source kept its rows.
        QCOMPARE(ldbRows(other->GetTagDatabase(), QStringLiteral("SELECT COUNT(*), 0 FROM [%1]").arg(table)),
                 QStringList{"2|0"});
        // Expands again so that the new children are counted: the two rows from before and the two
        // pasted ones make 4.
        into.RowExpandAll(0);
        QCOMPARE(into.RowGetCount(), 4);
    }
};

VTEST_CLASS(tst_VArchiviLeggiDatabase)
#include "tst_VArchiviLeggiDatabase.moc"
