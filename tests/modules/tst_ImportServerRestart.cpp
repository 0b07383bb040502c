// The import wizard's run of three export files into a database of the
// server, whose connection the server ends while the first file's price
// rows come in, as a restart of the server ends it: that file is not
// imported and the summary gives the server's reason, not a damaged file;
// the others come in whole, on a connection made again.
#include "vtest.h"
#include "VTestEngine.h"
#include "VTestServer.h"

#include "ArchiveFixture.h"
#include "DemoData.h"

#include "VArchivi.h"
#include "VArchiviDatabaseCheck.h"
#include "VArchiviImportRiepModel.h"
#include "VArchiviOpen.h"
#include "VdbConnectionString.h"
#include "VdbDatabase.h"
#include "VPromptScript.h"

#include <QFile>
#include <QRegularExpression>
#include <QTest>

namespace {

long countRows(VdbDatabase &db, const QString &from, const QString &where = QString(), const VdbValues &values = {})
{
    long n = 0;
    db.Lookup(n, QStringLiteral("COUNT(*)"), from, where, values);
    return n;
}

} // namespace

class tst_ImportServerRestart : public ArchiveDemoTest {
    Q_OBJECT

    QStringList m_files;

private slots:
    void initTestCase()
    {
        openDemo();
        const QString extension = VArchiviCreate::Find(0)->GetExtensionIO();
        const QString first = m_dir.filePath(QStringLiteral("Listino A.") + extension);
        std::unique_ptr<VArchivi> a(VArchiviOpen(&m_job, m_demo->IdElenco(0), 1));
        QVERIFY(a);
        QCOMPARE(a->Export(first, nullptr, 0, nullptr), 1);
        a->Close();
        m_files << first;
        for (const char *name : {"Listino B.", "Listino C."}) {
            m_files << m_dir.filePath(QLatin1String(name) + extension);
            QVERIFY(QFile::copy(first, m_files.last()));
        }
    }
    void cleanupTestCase() { m_job.Close(); }

    void connectionEndedDuringAnImport()
    {
        VdbDatabase target;
        target.Create(VTestEngine::NewDatabase(m_dir));
        QVERIFY(VArchiviDatabaseCheck(&target));
        const long folder = addCatalogueRow(target, 0, 250, QStringLiteral("Arrivi"));
        // The first price row the server takes ends the importer's
        // connection, as a restart (a fast shutdown) ends it.
        const QString database = VdbConnectionString(target.GetName()).GetInitialCatalog();
        QString error;
        QVERIFY2(VTestServer::Instance().Exec(database, QStringLiteral(
            "CREATE SEQUENCE lumo_restart_once; "
            "CREATE FUNCTION lumo_restart() RETURNS trigger LANGUAGE plpgsql AS $$ BEGIN "
            "IF nextval('lumo_restart_once') = 1 THEN PERFORM pg_terminate_backend(pg_backend_pid()); END IF; "
            "RETURN NEW; END $$; "
            "CREATE TRIGGER lumo_restart BEFORE INSERT ON elencoprezzi FOR EACH ROW EXECUTE FUNCTION lumo_restart()"),
            &error), qPrintable(error));
        const long prices = countRows(m_job, QStringLiteral("[ElencoPrezzi]"), QStringLiteral("[IdArchivio]=?"),
                                      {qlonglong(m_demo->IdElenco(0))});
        QVERIFY(prices > 0);

        VPromptScript prompt;
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("made again")));
        VArchiviImportRiepModel run;
        run.m_pDest = &target;
        run.m_lFolder = folder;
        run.SetFiles(m_files);
        QCOMPARE(run.Run(), 2);
        QCOMPARE(run.Failed(), QStringList{m_files.at(0)});
        QCOMPARE(run.Imported(), m_files.mid(1));
        const QString reason = run.DatabaseReason(m_files.at(0));
        // The server's reason in the program's words.
        QCOMPARE(reason, QStringLiteral("Il server ha chiuso la connessione."));
        // One message: the file the database failed, with its reason; no
        // file is called damaged.
        QCOMPARE(prompt.Texts().size(), 1);
        const QString summary = prompt.Texts().first();
        QVERIFY2(summary.contains(QStringLiteral("per un errore del database")), qPrintable(summary));
        QVERIFY2(summary.contains(m_files.at(0) + QStringLiteral(": ") + reason), qPrintable(summary));
        QVERIFY2(!summary.contains(QStringLiteral("danneggiati")), qPrintable(summary));

        // Nothing of the first file; the other two whole.
        QCOMPARE(countRows(target, QStringLiteral("[Dedezov]"), QStringLiteral("[Type]=0 AND [Name]=?"), {QStringLiteral("Listino A")}), 0L);
        QCOMPARE(countRows(target, QStringLiteral("[Dedezov]"), QStringLiteral("[Type]=0")), 2L);
        QCOMPARE(countRows(target, QStringLiteral("[ElencoPrezzi]")), 2 * prices);

        // The first file comes in at the next try.
        VArchiviImportRiepModel again;
        again.m_pDest = &target;
        again.m_lFolder = folder;
        again.SetFiles({m_files.at(0)});
        QCOMPARE(again.Run(), 1);
        QCOMPARE(countRows(target, QStringLiteral("[ElencoPrezzi]")), 3 * prices);
        target.Close();
    }
};

VTEST_SERVER_CLASS(tst_ImportServerRestart)
#include "tst_ImportServerRestart.moc"
