/*
 * Scans job A, then job B, then job A again, with summaries that share one tag database, and
 * checks that what the user attached to A's TAG outlives the scan of B. The same steps run for
 * laws and for markers, with the table and column names chosen by a flag. Each summary is dropped
 * before the next is built, so the last one can learn the note, the flag and the substitution only
 * from the shared database.
 */
#include "vtest.h"

#include "JobDatabase.h"
#include "VArchiviDatabases.h"
#include "VArchiviRiepilogoLeggi.h"
#include "VArchiviRiepilogoMarcatori.h"
#include "VTestEngine.h"
#include "VdbDatabase.h"

#include <QDir>
#include <QtTest>
#include <memory>

// The laws (markers) database is one for the whole installation, shared by
// every job and data bank, which may live on a server: the summary of one
// job leaves alone what only another job's texts name.
class tst_VArchiviRiepilogoShared : public QObject {
    Q_OBJECT
private:
    TestFolder m_dir;

    // A job with one price-list archive whose article's text is `text`.
    static void fillJob(VdbDatabase *db, const QString &text)
    {
        // The binary column type is named differently by the engines: BYTEA on the server, BLOB in
        // SQLite.
        const QString binary = VTestEngine::IsServer() ? QStringLiteral("BYTEA") : QStringLiteral("BLOB");
        db->Execute("INSERT INTO Dedezov (Id, Name, Type, IsUnico, [Delete], Lavoro) VALUES (1, 'Prezzi', 0, 0, 0, 0)");
        db->Execute(QStringLiteral("CREATE TABLE Elenco (Id INTEGER PRIMARY KEY, IdArchivio INTEGER, Codice TEXT, Text %1, "
                                   "ViewText TEXT)")
                        .arg(binary));
        // Both jobs use the same archive and article ids, so nothing but the TAG tells their texts
        // apart.
        db->Execute("INSERT INTO Elenco (Id, IdArchivio, Codice, Text, ViewText) VALUES (1, 1, 'A.1', ?, '')", {text.toUtf8()});
    }
    static QStringList tagsOf(const VArchiviRiepilogoTags &summary)
    {
        QStringList out;
        for (const VArchiviTagInfos_t &entry : summary.GetShown())
            out << summary.GetTAG(entry);
        return out;
    }

private slots:
    void init()
    {
        // The tag database would otherwise carry over from the laws run to the markers run.
        QDir(m_dir.FilePath("dati")).removeRecursively();
        VArchiviRiepilogoTags::SetDatabaseFolder(m_dir.FilePath("dati"));
    }
    void cleanup()
    {
        // The jobs are locals of the test and are gone by now, so the current database must not go
        // on pointing at one of them.
        VArchiviDatabases::Instance().SetCurrent(nullptr);
        VArchiviRiepilogoTags::SetDatabaseFolder(QString());
    }

    // Job A's law (marker) with the user's note, repealed flag and
    // substitution; job B viewed; job A viewed again: all of it is there.
    void anotherJobsTagsKeepTheirNote_data()
    {
        QTest::addColumn<bool>("laws");
        QTest::newRow("laws") << true;
        QTest::newRow("markers") << false;
    }
    void anotherJobsTagsKeepTheirNote()
    {
        QFETCH(bool, laws);
        // The first arg fills both places of %1 and leaves %2, which a later span.arg then fills
        // as the lowest marker left: {legge}%2{fine legge} becomes {legge}L. 10/1991{fine legge}.
        const QString span = QStringLiteral("{%1}%2{fine %1}").arg(laws ? QStringLiteral("legge") : QStringLiteral("tag"));
        JobDatabase jobA(m_dir.FilePath("LavoroA.db"));
        fillJob(jobA.Get(), span.arg(QStringLiteral("D.Lgs. 81/2008")));
        JobDatabase jobB(m_dir.FilePath("LavoroB.db"));
        fillJob(jobB.Get(), span.arg(QStringLiteral("L. 10/1991")));
        // Makes the job current as well as passing it in, so that the catalogue in use and the
        // texts scanned belong to the same job.
        const auto summaryOf = [laws](VdbDatabase *db) -> std::unique_ptr<VArchiviRiepilogoTags> {
            VArchiviDatabases::Instance().SetCurrent(db);
            if (laws)
                return std::make_unique<VArchiviRiepilogoLeggi>(db);
            return std::make_unique<VArchiviRiepilogoMarcatori>(db);
        };
        const QString table = laws ? QStringLiteral("Leggi") : QStringLiteral("Marcatori");
        const QString tag = laws ? QStringLiteral("TAGLegge") : QStringLiteral("TAGMarcatore");
        const QString sost = laws ? QStringLiteral("LeggiSost") : QStringLiteral("MarcatoriSost");
        const QString sostKey = laws ? QStringLiteral("IdLeggeSost") : QStringLiteral("IdMarcatoreSost");
        {
            auto a = summaryOf(jobA.Get());
            a->Refresh();
            QCOMPARE(tagsOf(*a), QStringList{"D.Lgs. 81/2008"});
            if (laws)
                a->SetAbrogato(a->GetShown().first(), true);
            VdbDatabase *tags = a->GetTagDatabase();
            // Key 7 is chosen by hand and used again in the UPDATE below, which links the TAG to
            // this substitution.
            tags->Execute(QStringLiteral("INSERT INTO [%1] ([%2], [DaSost]) VALUES (7, 'D.Lgs. 81/2008 agg.')").arg(sost, sostKey));
            // The doubled apostrophe is SQL's way of writing one inside a string, so the note
            // reads back as "nota dell'utente".
            tags->Execute(QStringLiteral("UPDATE [%1] SET [Note]='nota dell''utente', [%2]=7 WHERE [%3]='D.Lgs. 81/2008'")
                              .arg(table, sostKey, tag));
        }
        {
            auto b = summaryOf(jobB.Get());
            b->Refresh();
            // It matters that this scan is complete: that is when a TAG missing from B's texts
            // could be taken for one that is no longer used.
            QVERIFY(b->IsScanComplete());
            QCOMPARE(tagsOf(*b), QStringList{"L. 10/1991"});
        }
        auto a = summaryOf(jobA.Get());
        a->Refresh();
        QCOMPARE(tagsOf(*a), QStringList{"D.Lgs. 81/2008"});
        // Refers to an entry in the summary's own list, so the summary must not be refreshed while
        // it is in use.
        const VArchiviTagInfos_t &entry = a->GetShown().first();
        QCOMPARE(a->GetSubstitution(entry), QStringLiteral("D.Lgs. 81/2008 agg."));
        if (laws)
            QCOMPARE(a->GetAbrogato(entry), 1);
        QString note;
        QVERIFY(a->GetTagDatabase()->Lookup(note, "Note", table, QStringLiteral("[%1]='D.Lgs. 81/2008'").arg(tag)));
        QCOMPARE(note, QStringLiteral("nota dell'utente"));
    }
};

VTEST_ENGINE_CLASS(tst_VArchiviRiepilogoShared)
#include "tst_VArchiviRiepilogoShared.moc"
