/*
 * Runs the summaries of laws ({legge} spans) and markers ({tag} spans) against a small job
 * database: which TAGs a scan collects, which are shown under a filter, and what substitution and
 * removal write back into the texts. A typical test stores texts, calls Refresh, and compares the
 * shown list, the rows of the tag table or the texts read back. The tag tables live in a separate
 * database reached through GetTagDatabase, so tests that write a substitution there refresh again
 * before using it. init builds the job and makes it the current database before each test; cleanup
 * drops any summary still held by a static pointer before it closes the job.
 */
#include "vtest.h"
#include "VTestRegistries.h"

#include "FakeArchiviType.h"
#include "JobDatabase.h"
#include "VArchiviDatabases.h"
#include "VArchiviLeggi.h"
#include "VArchiviLeggiDefTable.h"
#include "VArchiviLeggiTable.h"
#include "VArchiviMarcatoriDefTable.h"
#include "VArchiviRiepilogoLeggi.h"
#include "VArchiviRiepilogoMarcatori.h"
#include "VSicCantiereTable.h"
#include "VSicGruppiOpTable.h"

#include "VdbDatabase.h"
#include "VEditorDocument.h"
#include "VByteBuffer.h"
#include "VArchive.h"
#include "VProgressHeadless.h"
#include "VPromptScript.h"

#include <QDir>
#include <QSqlQuery>
#include <QtTest>
#include <memory>

namespace {

// Goes through the editor document instead of comparing bytes, so a check on the wording holds
// whether the stored blob is plain text or RTF.
QString riepPlain(const QByteArray &stored)
{
    VEditorDocument d;
    d.Load(stored);
    QString out;
    d.WriteText(out, -1, VEditorDocument::TextSingleLine);
    return out;
}

// The shown TAGs as "TAG: element element ...", an element as
// "kind/archive/id/caption".
QStringList riepShown(const VArchiviRiepilogoTags &summary)
{
    QStringList out;
    // Entries and elements are taken in the summary's own order, so comparing the result also
    // checks the sorting.
    for (const VArchiviTagInfos_t &entry : summary.GetShown()) {
        QStringList elements;
        for (const VArchiviTagInfo_t &e : entry.elements)
            elements << QStringLiteral("%1/%2/%3/%4").arg(e.kind).arg(e.idArchivio).arg(e.id).arg(e.sezione);
        out << summary.GetTAG(entry) + ": " + elements.join(' ');
    }
    return out;
}

// TAGs alone, in the summary's order, for tests where the place a TAG comes from does not matter.
QStringList riepTags(const VArchiviRiepilogoTags &summary)
{
    QStringList out;
    for (const VArchiviTagInfos_t &entry : summary.GetShown())
        out << summary.GetTAG(entry);
    return out;
}

} // namespace

// The laws and markers of the rich texts of a job database: collection,
// the list shown, substitution and removal across the texts.
class tst_VArchiviRiepilogo : public QObject {
    Q_OBJECT
private:
    // Holds the job file and the "dati" folder of the tag database. It lives as long as the test
    // object, so init has to clear what must not pass from one test to the next.
    TestFolder m_dir;
    // Archive types 0 and 5, the two named by the catalogue rows that init writes. They are made
    // once and stay for the whole class.
    std::unique_ptr<FakeArchiviType> m_prices, m_safety;
    std::unique_ptr<JobDatabase> m_job;
    // Borrowed from m_job, so it is valid only between init and cleanup.
    VdbDatabase *m_db = nullptr;

    // ViewText starts empty, so whatever a test later finds there was written by the code under
    // test. The archive need not exist in the catalogue; filters() relies on that.
    void elenco(long id, long archive, const QString &text)
    {
        m_db->Execute("INSERT INTO Elenco (Id, IdArchivio, Codice, Text, ViewText) VALUES (?,?,?,?,'')",
                      {qlonglong(id), qlonglong(archive), QStringLiteral("A.%1").arg(id), text.toUtf8()});
    }
    // Reads the table and not the summary, so it shows what was really stored.
    QString elencoText(long id)
    {
        QByteArray t;
        m_db->Lookup(t, "Text", "Elenco", "Id=?", {qlonglong(id)});
        return riepPlain(t);
    }
    // Counts the rows of the tag table, including those whose TAG no text of this job holds.
    // GetShown leaves these out, so the two numbers may differ.
    int tagRows(VArchiviRiepilogoTags &summary)
    {
        long n = 0;
        summary.GetTagDatabase()->Lookup(n, "COUNT(*)", summary.GetTable().GetOpenTable());
        return int(n);
    }

private slots:
    void initTestCase()
    {
        m_prices = std::make_unique<FakeArchiviType>(0, "prz");
        m_safety = std::make_unique<FakeArchiviType>(5, "sic");
    }
    void cleanupTestCase()
    {
        m_prices.reset();
        m_safety.reset();
        // The folder is a static setting that outlives this object, so it is cleared here for the
        // classes that run later.
        VArchiviRiepilogoTags::SetDatabaseFolder(QString());
    }
    void init()
    {
        // The tag database is not part of the job file and has to be removed on its own. Rows left
        // by an earlier test would change the row counts, and could clash with the fixed ids that
        // some tests insert.
        QDir(m_dir.FilePath("dati")).removeRecursively();
        VArchiviRiepilogoTags::SetDatabaseFolder(m_dir.FilePath("dati"));
        m_job = std::make_unique<JobDatabase>(m_dir.FilePath("Lavori.db"));
        m_db = m_job->Get();
        // The summaries in these tests are built without a database argument and work on the
        // current one, so this has to be set before a test creates any.
        VArchiviDatabases::Instance().SetCurrent(m_db);
        // Archive 1 is of type 0 and archive 2 of type 5; the expected strings and the type filter
        // rest on these pairs. Delete is in brackets because it is an SQL keyword.
        m_db->Execute("INSERT INTO Dedezov (Id, Name, Type, IsUnico, [Delete], Lavoro) VALUES "
                      "(1, 'Prezzi', 0, 0, 0, 0), (2, 'Piano', 5, 0, 0, 0)");
        // Just three of the text tables exist at the start. The other kinds of text, such as the
        // safety trees, have no table here, and a scan must still count as complete without them.
        m_db->Execute("CREATE TABLE Elenco (Id INTEGER PRIMARY KEY, IdArchivio INTEGER, Codice TEXT, Text BLOB, ViewText TEXT)");
        // One row holds four texts: body, head, foot and signature. The last three have a View
        // column each for their display text, while the body has none, so a substitution in the
        // body must not try to write one.
        m_db->Execute("CREATE TABLE Documenti (Id INTEGER PRIMARY KEY, IdArchivio INTEGER, Name TEXT, Text BLOB, TextHead BLOB, "
                      "TextFoot BLOB, TextSign BLOB, ViewHead TEXT, ViewFoot TEXT, ViewSign TEXT)");
        m_db->Execute("CREATE TABLE SicurezzaFasi (Id INTEGER PRIMARY KEY, IdArchivio INTEGER, Codice TEXT, Text BLOB, "
                      "ViewText TEXT)");
    }
    void cleanup()
    {
        // Destroy also runs after tests that opened no shared summary, so it has to accept that
        // none exists. The order matters: summaries first, then the current database pointer, and
        // last the job that owns the database.
        VArchiviRiepilogoLeggi::Destroy();
        VArchiviRiepilogoMarcatori::Destroy();
        VArchiviDatabases::Instance().SetCurrent(nullptr);
        m_db = nullptr;
        m_job.reset();
    }

    void spansFound_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QStringList>("tags");
        QTest::newRow("one law") << "Vedi {legge}D.Lgs. 81/2008{fine legge}." << QStringList{"D.Lgs. 81/2008"};
        // Neither blanks inside the braces nor capitals keep a key from being recognised.
        QTest::newRow("keys with blanks and capitals") << "{ LEGGE }L. 10/91{Fine Legge}" << QStringList{"L. 10/91"};
        // A span with nothing in it gives no TAG, and so no row in the tag table either.
        QTest::newRow("empty span") << "{legge}{fine legge}" << QStringList();
        // The second {legge} does not start a new span. The first one runs on to the nearest {fine
        // legge}, and what lies between, inner key included, is the TAG.
        QTest::newRow("nested opening key") << "{legge}A{legge}B{fine legge}" << QStringList{"A{legge}B"};
        // B is never closed and yields nothing, without spoiling the complete span before it.
        QTest::newRow("no closing key") << "{legge}A{fine legge} e {legge}B" << QStringList{"A"};
        QTest::newRow("other keys") << "{tag}M{fine tag} {breve}x{fine breve}" << QStringList();
        QTest::newRow("kept as written") << "{legge} a  b {fine legge}" << QStringList{" a  b "};
        // In RTF the braces of the keys are escaped, and here the opening key is bold while the
        // law is not. The span is found all the same, because the search sees the text and not the
        // RTF source or its formatting runs.
        QTest::newRow("rich text") << "{\\rtf1\\ansi {\\b \\{legge\\}}DPR 380/2001\\{fine legge\\}\\par}"
                                   << QStringList{"DPR 380/2001"};
        // The line feed of the stored text becomes a paragraph break, which the TAG holds as CR
        // LF.
        QTest::newRow("across paragraphs") << "{legge}uno\ndue{fine legge}" << QStringList{"uno\r\ndue"};
    }
    void spansFound()
    {
        QFETCH(QString, text);
        QFETCH(QStringList, tags);
        elenco(1, 1, text);
        VArchiviRiepilogoLeggi summary;
        // In place before the scan so that a message would be recorded; the empty list below then
        // proves that Refresh raised none.
        VPromptScript prompt;
        summary.Refresh();
        QCOMPARE(prompt.Texts(), QStringList());
        QVERIFY(summary.IsScanComplete());
        QCOMPARE(riepTags(summary), tags);
        // The tag table was empty before the scan, so it must now hold one row for each TAG found.
        QCOMPARE(tagRows(summary), tags.size());
    }

    void elementsOfATag()
    {
        elenco(1, 1, "{legge}L.1{fine legge} e ancora {legge}L.1{fine legge}");
        // 'L' is byte 76 and 'l' byte 108, so L.1 sorts before l.1 in the list expected below.
        elenco(2, 1, "{legge}l.1{fine legge}");
        // Head and foot of the same document give two elements with equal kind, archive and id
        // (3/2/7); the section caption is what tells them apart.
        m_db->Execute("INSERT INTO Documenti (Id, IdArchivio, Name, TextHead, TextFoot) VALUES (7, 2, 'Verbale', ?, ?)",
                      {QByteArray("{legge}L.1{fine legge}"), QByteArray("{legge}L.1{fine legge}")});
        VArchiviRiepilogoLeggi summary;
        summary.Refresh();
        // Two TAGs that differ in case are two; one element per text and
        // kind of text; sorted by the TAG's bytes.
        QCOMPARE(riepShown(summary),
                 (QStringList{"L.1: 3/2/7/Documenti (Intestazione) 3/2/7/Documenti (Piè pagina) 4/1/1/Articoli",
                              "l.1: 4/1/2/Articoli"}));
        // Sections are listed for the places where something was found. The documents come before
        // the articles although the articles were inserted first, in line with kind 3 coming
        // before kind 4.
        QCOMPARE(summary.GetSections(),
                 (QStringList{"Documenti (Intestazione)", "Documenti (Piè pagina)", "Articoli"}));
    }

    // A row no text of this database names stays through every refresh
    // (another job may name it); Elimina asks, defaulting to No, and only a
    // Yes deletes it; after a stopped scan nothing is deleted at all.
    void rowsOfTagsNoTextHoldsGoOnlyByTheUsersDelete()
    {
        elenco(1, 1, "{legge}Nuova{fine legge}");
        VArchiviRiepilogoLeggi summary;
        // Makes the tag database ready without a scan, so that a row can be put in before the
        // first Refresh.
        summary.InitDatabase();
        VArchiviLeggiTable laws(summary.GetTagDatabase());
        laws.Open(0);
        laws.AddNewLast(0);
        laws.m_TAG = QStringLiteral("Abrogata");
        laws.m_Note = QStringLiteral("nota");
        laws.Update();
        laws.Close();
        // Cancelled before it is handed over, so Refresh finds the stop request already there.
        VProgressHeadless stopped;
        stopped.Cancel();
        summary.Refresh(&stopped);
        QVERIFY(!summary.IsScanComplete());
        // Abrogata, added by hand, and Nuova: the stopped scan still recorded the TAG it met.
        QCOMPARE(tagRows(summary), 2);
        // After a partial scan a TAG that is not used looks the same as one that was not reached,
        // so nothing may be deleted and the count is 0.
        QCOMPARE(summary.DelElementsWithoutRef(), 0);
        summary.Refresh();
        QVERIFY(summary.IsScanComplete());
        QCOMPARE(tagRows(summary), 2);
        QCOMPARE(riepTags(summary), QStringList{"Nuova"});
        VPromptScript prompt;
        // No answer has been scripted, so the question ends as a No: the command returns 0 and
        // both rows stay.
        QCOMPARE(summary.OnBnClickedBtnDel(), 0);
        QCOMPARE(prompt.Types().size(), 1);
        // The mask leaves only the bits that choose the default button. With the second button as
        // default, pressing Enter by habit deletes nothing.
        QCOMPARE(prompt.Types().first() & VPrompt::MB_DEFMASK, unsigned(VPrompt::MB_DEFBUTTON2));
        QCOMPARE(tagRows(summary), 2);
        prompt.Answer(VPrompt::IDYES);
        // Returns the number of rows deleted: Abrogata goes, while Nuova stays because article 1
        // still names it.
        QCOMPARE(summary.OnBnClickedBtnDel(), 1);
        QCOMPARE(tagRows(summary), 1);
        QString note;
        // Lookup answers false when no row matches, which shows that the note went together with
        // its row.
        QVERIFY(!summary.GetTagDatabase()->Lookup(note, "Note", "Leggi", "TAGLegge='Abrogata'"));
    }

    // A module whose table keeps its descriptions in other columns has no
    // texts of that kind: nothing to report, and the scan stays complete
    // (rows of TAGs no text holds still go).
    void tableWithoutTheTextColumnsIsPassedOver()
    {
        m_db->Execute("CREATE TABLE ElencoCapitoli (Id INTEGER PRIMARY KEY, IdArchivio INTEGER, Codice TEXT, Descrizione BLOB)");
        elenco(1, 1, "{legge}Resta{fine legge}");
        VPromptScript prompt;
        VArchiviRiepilogoLeggi summary;
        summary.Refresh();
        QCOMPARE(prompt.Texts(), QStringList{});
        QVERIFY(summary.IsScanComplete());
        QCOMPARE(riepTags(summary), QStringList{"Resta"});
    }

    void filters()
    {
        elenco(1, 1, "{legge}Alfa{fine legge}");
        elenco(2, 1, "{legge}Beta{fine legge}");
        elenco(3, 99, "{legge}Beta{fine legge}"); // an archive not in the catalogue
        m_db->Execute("INSERT INTO SicurezzaFasi (Id, IdArchivio, Text) VALUES (5, 2, ?)", {QByteArray("{legge}Beta{fine legge}")});
        VArchiviRiepilogoLeggi summary;
        summary.Refresh();
        QCOMPARE(riepShown(summary), (QStringList{"Alfa: 4/1/1/Articoli", "Beta: 4/1/2/Articoli 4/99/3/Articoli 8/2/5/Fasi"}));
        // Type 5 belongs to archive 2 alone. Of the three elements of Beta only 8/2/5 is left, and
        // Alfa, with no element left, drops out of the list.
        summary.TypeFilter().Set(5);
        // Rebuilds the shown list under the filters just set; no new Refresh is needed in between.
        summary.FillTags();
        QCOMPARE(riepShown(summary), QStringList{"Beta: 8/2/5/Fasi"});
        summary.ResetFilters();
        // The text is matched without regard to case, so "alfa" finds Alfa. Setting the text and
        // applying the filter are two separate steps.
        summary.TagFilter().SetText("alfa");
        summary.TagFilter().SetApplied(1);
        summary.FillTags();
        QCOMPARE(riepShown(summary), QStringList{"Alfa: 4/1/1/Articoli"});
        summary.ResetFilters();
        // The filter takes a position in GetSections. That list depends on what the scan found, so
        // the position is looked up instead of being written as a number.
        summary.SectionFilter().Set(int(summary.GetSections().indexOf("Articoli")));
        summary.FillTags();
        // Once a filter applies, an element of an unknown archive goes.
        QCOMPARE(riepShown(summary), (QStringList{"Alfa: 4/1/1/Articoli", "Beta: 4/1/2/Articoli"}));
    }

    void lawsReplacedByTheirSubstitution()
    {
        // A stands on both sides of C, so the text shows that each span of A in it is replaced and
        // that its neighbour is left alone.
        elenco(1, 1, "{legge}A{fine legge} poi {legge}C{fine legge} e {legge}A{fine legge}");
        m_db->Execute("INSERT INTO Documenti (Id, IdArchivio, Name, Text, TextSign) VALUES (7, 2, 'V', ?, ?)",
                      {QByteArray("{legge}A{fine legge}"), QByteArray("Firma {legge}A{fine legge}")});
        m_db->Execute("INSERT INTO SicurezzaFasi (Id, IdArchivio, Text) VALUES (5, 2, ?)",
                      {QByteArray("{breve}Scavo{fine breve} secondo {legge}A{fine legge}")});
        VArchiviRiepilogoLeggi summary;
        summary.Refresh();
        {
            VArchiviLeggiDefTable defs(summary.GetTagDatabase());
            defs.Open(0);
            defs.AddNewLast(0);
            defs.m_DaSost = QStringLiteral("B");
            // Update returns the key of the new row. Writing it into IdLeggeSost is what links law
            // A to its replacement B.
            const long b = defs.Update();
            summary.GetTagDatabase()->Execute("UPDATE Leggi SET IdLeggeSost=?, Note='vecchia' WHERE TAGLegge='A'", {qlonglong(b)});
        }
        // The link was written straight into the tag database, so the summary has to read it
        // before the command can use it.
        summary.Refresh();
        VPromptScript prompt;
        prompt.Answer(VPrompt::IDYES);
        QVERIFY(summary.OnBnClickedBtnSost() > 0);
        QCOMPARE(elencoText(1), QStringLiteral("{legge}B{fine legge} poi {legge}C{fine legge} e {legge}B{fine legge}"));
        QString view;
        m_db->Lookup(view, "ViewText", "Elenco", "Id=1");
        // The display text is rebuilt together with the text itself: the keys are gone, the laws
        // stay.
        QCOMPARE(view, QStringLiteral("B poi C e B"));
        QByteArray sign;
        m_db->Lookup(sign, "TextSign", "Documenti", "Id=7");
        QCOMPARE(riepPlain(sign), QStringLiteral("Firma {legge}B{fine legge}"));
        m_db->Lookup(view, "ViewSign", "Documenti", "Id=7");
        QCOMPARE(view, QStringLiteral("Firma B"));
        // When a text has a {breve} span its display text is that span alone. The law outside it
        // was replaced, yet only Scavo is shown.
        m_db->Lookup(view, "ViewText", "SicurezzaFasi", "Id=5");
        QCOMPARE(view, QStringLiteral("Scavo"));
        // The refresh that follows shows B and no longer A, whose row stays
        // for another job that may cite it.
        QCOMPARE(riepTags(summary), (QStringList{"B", "C"}));
        QString note;
        QVERIFY(summary.GetTagDatabase()->Lookup(note, "Note", "Leggi", "TAGLegge='A'"));
        QCOMPARE(note, QStringLiteral("vecchia"));
    }

    // A failure on one element leaves every text as it was.
    void failedSubstitutionChangesNothing()
    {
        elenco(1, 1, "{legge}A{fine legge}");
        elenco(2, 1, "{legge}A{fine legge}!");
        // Article 1 can be written and article 2 cannot. If article 1 goes first, its change has
        // to be undone when article 2 fails, which the check on its text below would reveal.
        m_db->Execute("CREATE TRIGGER refuse BEFORE UPDATE ON Elenco WHEN NEW.Id = 2 BEGIN SELECT RAISE(ABORT, 'no'); END");
        VArchiviRiepilogoLeggi summary;
        summary.Refresh();
        // Key 1 is chosen by hand and used in both tables, so that law A gets B as its
        // replacement.
        summary.GetTagDatabase()->Execute("INSERT INTO LeggiSost (IdLeggeSost, DaSost) VALUES (1, 'B')");
        summary.GetTagDatabase()->Execute("UPDATE Leggi SET IdLeggeSost=1");
        summary.Refresh();
        VPromptScript prompt;
        // A failure gives -1, as opposed to the positive result of a successful run, and puts up a
        // single message.
        QCOMPARE(summary.Substitute(false), -1);
        QCOMPARE(prompt.Texts().size(), 1);
        QCOMPARE(elencoText(1), QStringLiteral("{legge}A{fine legge}"));
        QCOMPARE(riepTags(summary), QStringList{"A"});
    }

    void markersRemovedWithTheirText()
    {
        // Two spans of "via" with one of "resta" between them: the first and last must go, the
        // middle one must stay.
        elenco(1, 1, "Prima {tag}via{fine tag}dopo {tag}resta{fine tag} {tag}via{fine tag}.");
        VArchiviRiepilogoMarcatori summary;
        summary.Refresh();
        QCOMPARE(riepTags(summary), (QStringList{"resta", "via"}));
        summary.TagFilter().SetText("via");
        summary.TagFilter().SetApplied(1);
        // For markers the command edits the texts, and it works on the TAGs shown. Narrowing the
        // list to "via" is what keeps "resta" out of the removal.
        summary.FillTags();
        VPromptScript prompt;
        prompt.Answer(VPrompt::IDYES);
        QVERIFY(summary.OnBnClickedBtnDel() > 0);
        // Keys and content both go, but the blanks around them stay: "Prima " meets "dopo", and
        // the blank before the last span now stands before the full stop.
        QCOMPARE(elencoText(1), QStringLiteral("Prima dopo {tag}resta{fine tag} ."));
        // Every filter was reset before the refresh.
        QVERIFY(!summary.TagFilter().IsApplied());
        QCOMPARE(riepTags(summary), QStringList{"resta"});
    }

    void replaceInADocument_data()
    {
        QTest::addColumn<bool>("laws");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("replacement");
        QTest::addColumn<QString>("expected");
        // Both spans of X change and the Y between them does not, so the search must carry on
        // after a replacement and pass over other laws.
        QTest::newRow("two of three") << true << "{legge}X{fine legge}{legge}Y{fine legge}{legge}X{fine legge}" << "Z"
                                      << "{legge}Z{fine legge}{legge}Y{fine legge}{legge}Z{fine legge}";
        // The new text contains the old one. A search that went back over what it had just written
        // could replace it again, so it has to continue after the replacement.
        QTest::newRow("new text holds the old") << true << "{legge}X{fine legge}" << "X e X" << "{legge}X e X{fine legge}";
        // Law names are compared with their case: x is not X, and the text stays as it is.
        QTest::newRow("case counts") << true << "{legge}x{fine legge}" << "Z" << "{legge}x{fine legge}";
        QTest::newRow("unclosed") << true << "{legge}X" << "Z" << "{legge}X";
        // An empty replacement empties the law but keeps its keys. For a marker, in the next row,
        // the keys go too, and a{tag}X{fine tag}b becomes ab.
        QTest::newRow("law emptied") << true << "a{legge}X{fine legge}b" << "" << "a{legge}{fine legge}b";
        QTest::newRow("marker removed") << false << "a{tag}X{fine tag}b{tag}Y{fine tag}" << "" << "ab{tag}Y{fine tag}";
    }
    void replaceInADocument()
    {
        QFETCH(bool, laws);
        QFETCH(QString, text);
        QFETCH(QString, replacement);
        QFETCH(QString, expected);
        VEditorDocument d;
        d.Load(text.toUtf8());
        // Works on a lone document, with no summary, scan or tag database involved.
        if (laws)
            VArchiviRiepilogoLeggi::ReplaceLegge(d, "X", replacement);
        else
            VArchiviRiepilogoMarcatori::ReplaceMarcatore(d, "X", replacement);
        QString out;
        d.WriteText(out, -1, VEditorDocument::TextSingleLine);
        QCOMPARE(out, expected);
    }

    void displayText()
    {
        // Complete brace groups are dropped whatever their name, and the tab becomes three blanks.
        // The lone } and the { that is never closed are ordinary text and stay.
        QCOMPARE(VArchiviRiepilogoTags::AnalizeDescrizione("a{legge}b{fine}\tc} d{x"), QStringLiteral("ab   c} d{x"));
    }

    // The safety trees keep their texts in typed values.
    void safetyTrees()
    {
        m_db->Execute("CREATE TABLE SicurezzaGruppiOperativi (Id INTEGER PRIMARY KEY, IdParent INTEGER, IdArchivio INTEGER, "
                      "[Order] INTEGER, TipoNodo INTEGER, Nome TEXT, Valore BLOB, TipoValore INTEGER, Prescriz BLOB, Codice TEXT)");
        m_db->Execute("CREATE TABLE SicurezzaCantieri (Id INTEGER PRIMARY KEY, IdParent INTEGER, IdArchivio INTEGER, "
                      "[Order] INTEGER, NomeLungo TEXT, Value BLOB, ViewValue TEXT, Type INTEGER, ValueType INTEGER, Codice TEXT)");
        VSicValueRtf rtf;
        rtf.text = "testo";
        rtf.document = "{legge}G{fine legge}";
        QByteArray rtfValue;
        {
            // The value is written as text, then a 32-bit byte count, then the raw document bytes.
            // The block ends the archive before rtfValue is used, so nothing it may still hold is
            // missing.
            VArchive ar(&rtfValue, VArchive::store);
            ar << rtf.text << quint32(rtf.document.size());
            ar.Write(rtf.document);
        }
        // Group 1 has a value, group 2 has none but is the parent of row 3, and the flags checked
        // below tell these cases apart.
        m_db->Execute("INSERT INTO SicurezzaGruppiOperativi (Id, IdParent, IdArchivio, [Order], Nome, Valore, TipoValore) "
                      "VALUES (1, NULL, 2, 1, 'Capo', ?, 0), (2, NULL, 2, 2, 'Gruppo', NULL, 4), (3, 2, 2, 1, 'sub', NULL, 255)",
                      {rtfValue});
        VSicValueRecord record;
        record.text = "stati";
        record.document = "{legge}G{fine legge} e {legge}H{fine legge}";
        record.states[1] = "stato";
        QByteArray recordValue;
        {
            VArchive ar(&recordValue, VArchive::store);
            ar << qint32(100) << record.text;
            // Four byte blocks in a fixed order: the document, then the three states. An empty
            // state still writes its length of 0; leaving it out would put the reader out of step
            // with the blocks after it.
            for (const QByteArray &b : {record.document, record.states[0], record.states[1], record.states[2]}) {
                ar << quint32(b.size());
                ar.Write(b);
            }
        }
        // Values of the site tree are stored compressed, unlike the group value above, which goes
        // in as written.
        VByteBuffer packed(recordValue);
        packed.Compress();
        // Both rows hold the same bytes and differ in ValueType, 6 against 16, so the different
        // treatment they get comes from the type and not from the content.
        m_db->Execute("INSERT INTO SicurezzaCantieri (Id, IdParent, IdArchivio, [Order], NomeLungo, Value, Type, ValueType) "
                      "VALUES (1, NULL, 2, 1, 'Cantiere', ?, 0, 6), (2, NULL, 2, 2, 'Altro', ?, 0, 16)",
                      {packed.Bytes(), packed.Bytes()});
        {
            VSicGruppiOpTable groups(m_db);
            groups.Open(0);
            QCOMPARE(int(groups.Get(1L)->m_nFlags), 1);
            QCOMPARE(int(groups.Get(2L)->m_nFlags), 2); // a container of sub-items, without value
            VSicCantiereTable site(m_db);
            site.Open(0);
            QCOMPARE(int(site.Get(1L)->m_nFlags), 1);
            QCOMPARE(int(site.Get(2L)->m_nFlags), 0); // type 16 never counts as a value
        }
        VArchiviRiepilogoLeggi summary;
        summary.Refresh();
        // Site row 2 holds the same laws but does not appear, because its type does not count as a
        // value.
        QCOMPARE(riepShown(summary), (QStringList{"G: 6/2/1/Organigramma 7/2/1/Cantiere", "H: 7/2/1/Cantiere"}));
        summary.GetTagDatabase()->Execute("INSERT INTO LeggiSost (IdLeggeSost, DaSost) VALUES (1, 'K')");
        summary.GetTagDatabase()->Execute("UPDATE Leggi SET IdLeggeSost=1 WHERE TAGLegge='G'");
        summary.Refresh();
        // For the site tree this means unpacking the record, replacing the law in its document and
        // packing it again; the read below checks the result.
        QVERIFY(summary.Substitute(false) > 0);
        QCOMPARE(riepTags(summary), (QStringList{"H", "K"}));
        VSicCantiereTable site(m_db);
        site.Open(0);
        QVERIFY(site.Move(1));
        VSicValueRecord read;
        QVERIFY(site.GetValueRecord(read));
        // Only the document may change. The text and the states share its blob and must come
        // through the rewriting as they were.
        QCOMPARE(read.text, QStringLiteral("stati"));
        QCOMPARE(read.states[1], QByteArray("stato"));
        QCOMPARE(riepPlain(read.document), QStringLiteral("{legge}K{fine legge} e {legge}H{fine legge}"));
    }

    // The archive library's command opens the one summary on the current
    // database in the window installed for it; without a window it answers
    // 0, says why and keeps no summary.
    void libraryCommandOpensTheSummary()
    {
        elenco(1, 1, "{legge}Unica{fine legge}");
        {
            // The prompt lives in this block only, so it takes the message of the refused command
            // and is gone before the part that should succeed.
            VPromptScript prompt;
            QCOMPARE(VArchiviLeggi(), 0);
            QCOMPARE(prompt.Texts().size(), 1);
            QVERIFY(!VArchiviRiepilogoLeggi::s_pLeggi);
        }
        QList<VArchiviRiepilogoLeggi *> shown;
        // Takes the place of the real window: it refreshes, notes which summary it was given and
        // answers 1 for success.
        VArchiviRiepilogoLeggi::SetWindow([&](VArchiviRiepilogoLeggi &summary) {
            summary.Refresh();
            shown << &summary;
            return 1;
        });
        QCOMPARE(VArchiviLeggi(), 1);
        QVERIFY(VArchiviRiepilogoLeggi::s_pLeggi);
        VArchiviRiepilogoLeggi *first = VArchiviRiepilogoLeggi::s_pLeggi;
        QCOMPARE(riepTags(*first), QStringList{"Unica"});
        // The second call finds the summary still there and shows the same object again instead of
        // making another.
        QCOMPARE(VArchiviLeggi(), 1);
        QCOMPARE(VArchiviRiepilogoLeggi::s_pLeggi, first);
        QCOMPARE(shown, (QList<VArchiviRiepilogoLeggi *>{first, first}));
        // A window that cannot be made answers 0 and leaves no summary behind.
        VArchiviRiepilogoLeggi::Destroy();
        VArchiviRiepilogoMarcatori::SetWindow([](VArchiviRiepilogoMarcatori &) { return 0; });
        QCOMPARE(VArchiviMarcatori(), 0);
        QVERIFY(!VArchiviRiepilogoMarcatori::s_pMarcatori);
        // The first hook refers to the local list above, so it must be taken off before the test
        // returns. Both hooks are static and would otherwise stay in force for later tests.
        VArchiviRiepilogoLeggi::SetWindow({});
        VArchiviRiepilogoMarcatori::SetWindow({});
    }

    // The reset between test classes puts back the library's own hooks, so
    // that the command above works in a class run after others too.
    void resetBetweenClassesKeepsTheLibraryHooks()
    {
        // cleanup and init are called by hand around the reset, so that no job database or summary
        // is alive while the registries are reset, and the cleanup that follows the test finds a
        // complete fixture again.
        cleanup();
        VTestRegistries::ResetAll();
        QVERIFY(VArchiviGetLeggiWindow());
        QVERIFY(VArchiviGetMarcatoriWindow());
        init();
    }
};

// A Q_OBJECT class defined in a source file needs its moc output included after it, as the next
// line does.
VTEST_CLASS(tst_VArchiviRiepilogo)
#include "tst_VArchiviRiepilogo.moc"
