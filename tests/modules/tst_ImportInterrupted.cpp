// The import wizard's run of one export file, killed while the archive's
// rows come in: the catalogue keeps no archive of that name (no empty
// archive, no half of one), and the file can be imported again at once.
// The importer is this test program run again in a process of its own,
// killed with SIGKILL: on the file engine by an engine hook at a chosen row,
// on the server while a trigger holds its first price row.
#include "vtest.h"
#include "VTestWorkWait.h"
#include "VTestEngine.h"

#include "ArchiveFixture.h"
#include "DemoData.h"

#include "VArchivi.h"
#include "VArchiviDatabaseCheck.h"
#include "VArchiviImportRiepModel.h"
#include "VArchiviOpen.h"
#include "VdbDatabase.h"

#include <QElapsedTimer>
#include <QProcess>
#include <QSqlQuery>
#include <QSqlDriver>
#include <QTest>

#include <csignal>
#include <cstdio>
#include <cstring>
#include <sqlite3.h>

namespace {

const char *const kChildVariable = "LUMO_IMPORT_KILLED_CHILD";
const QString kName = QStringLiteral("Listino");

int g_killAt = 0;
int g_rows = 0;

// Counts the rows written into the price list's tables; at the chosen one
// the process dies as under kill -9, in the middle of the import.
void onRow(void *, int op, const char *, const char *table, sqlite3_int64)
{
    if (op != SQLITE_INSERT || std::strncmp(table, "Elenco", 6) != 0)
        return;
    if (++g_rows == g_killAt) {
        std::printf("killed at row %d of %s\n", g_rows, table);
        std::fflush(stdout);
        std::raise(SIGKILL);
    }
}

sqlite3 *handleOf(VdbDatabase &db)
{
    const QVariant v = db.Connection().driver()->handle();
    return v.isValid() && qstrcmp(v.typeName(), "sqlite3*") == 0 ? *static_cast<sqlite3 *const *>(v.constData()) : nullptr;
}

long count(VdbDatabase &db, const QString &from, const QString &where = QString(), const VdbValues &values = {})
{
    long n = 0;
    db.Lookup(n, QStringLiteral("COUNT(*)"), from, where, values);
    return n;
}

VArchiviImportRiepModel importRun(VdbDatabase &db, long folder, const QString &file)
{
    VArchiviImportRiepModel run;
    run.m_pDest = &db;
    run.m_lFolder = folder;
    run.SetFiles({file});
    return run;
}

} // namespace

class tst_ImportInterrupted : public ArchiveDemoTest {
    Q_OBJECT

    bool isChild() const { return qEnvironmentVariableIsSet(kChildVariable); }

private slots:
    void initTestCase()
    {
        if (!isChild())
            openDemo();
    }
    void cleanupTestCase() { m_job.Close(); }

    // The importer: database, file, folder and the row to die at, one a
    // line in the variable.
    void importer()
    {
        if (!isChild())
            QSKIP("the importer of aKilledImportLeavesNoArchive, run in a process of its own");
        const QStringList args = qEnvironmentVariable(kChildVariable).split(QLatin1Char('\n'));
        QCOMPARE(args.size(), 4);
        VdbDatabase db;
        db.Open(args.at(0));
        if (!VTestEngine::IsServer()) {
            sqlite3 *handle = handleOf(db);
            QVERIFY(handle);
            g_killAt = args.at(3).toInt();
            sqlite3_update_hook(handle, onRow, nullptr);
        }
        VArchiviImportRiepModel run = importRun(db, args.at(2).toLong(), args.at(1));
        QCOMPARE(run.Run(), 1);
        std::printf("imported %d rows\n", g_rows);
    }

    void aKilledImportLeavesNoArchive_data()
    {
        QTest::addColumn<int>("killAt");
        QTest::newRow("at the first row") << 1;
        QTest::newRow("halfway") << -2;
        QTest::newRow("at the last row") << -1;
    }
    void aKilledImportLeavesNoArchive()
    {
        QFETCH(int, killAt);
        if (VTestEngine::IsServer() && killAt != -2)
            QSKIP("on the server the importer is stopped at its first price row only");
        const QString file = m_dir.filePath(kName + QLatin1Char('.') + VArchiviCreate::Find(0)->GetExtensionIO());
        if (!QFile::exists(file)) {
            std::unique_ptr<VArchivi> a(VArchiviOpen(&m_job, m_demo->IdElenco(0), 1));
            QVERIFY(a);
            QCOMPARE(a->Export(file, nullptr, 0, nullptr), 1);
            a->Close();
        }
        VdbDatabase target;
        long folder = 0;
        if (VTestEngine::IsServer()) {
            folder = newTarget(target);
            killOnTheServer(target, file, folder);
        } else {
            // A run to the end tells how many rows the file writes.
            QByteArray out;
            VdbDatabase measured;
            const long measuredFolder = newTarget(measured);
            measured.Close();
            QCOMPARE(runImporter(measured.GetName(), file, measuredFolder, 0, out), 0);
            const int rows = out.mid(out.indexOf("imported ")).split(' ').value(1).toInt();
            QVERIFY2(rows > 4, out.constData());

            folder = newTarget(target);
            target.Close();
            const int at = killAt > 0 ? killAt : killAt == -1 ? rows : rows / 2;
            QCOMPARE(runImporter(target.GetName(), file, folder, at, out), -1);
            QVERIFY2(out.contains(QByteArrayLiteral("killed at row ") + QByteArray::number(at) + ' '), out.constData());
            target.Open(target.GetName());
        }
        if (QTest::currentTestFailed())
            return;
        QCOMPARE(count(target, QStringLiteral("[Dedezov]"), QStringLiteral("[Type]=0")), 0L);
        QCOMPARE(count(target, QStringLiteral("[ElencoPrezzi]")), 0L);
        // Nothing stands in the way of the next try, which asks nothing.
        VArchiviImportRiepModel again = importRun(target, folder, file);
        int questions = 0;
        again.m_askConflict = [&questions](const QString &, int) {
            ++questions;
            return int(VArchiviImportRiepModel::answerCancel);
        };
        QCOMPARE(again.Run(), 1);
        QCOMPARE(questions, 0);
        long id = 0;
        target.Lookup(id, QStringLiteral("[Id]"), QStringLiteral("[Dedezov]"), QStringLiteral("[Type]=0 AND [Name]=?"), {kName});
        QVERIFY(id);
        // Values read back from the server print in its own forms (numbers,
        // dates): there the rows are counted, on the file compared whole.
        const ArchiveContent imported = archiveContent(target, 0, id);
        const ArchiveContent source = archiveContent(m_job, 0, m_demo->IdElenco(0));
        if (VTestEngine::IsServer())
            QCOMPARE(imported.counts, source.counts);
        else
            QCOMPARE(imported, source);
        target.Close();
    }

private:
    // A new empty database with one folder, open; the folder.
    long newTarget(VdbDatabase &db)
    {
        db.Create(VTestEngine::NewDatabase(m_dir, QStringLiteral("target%1.db").arg(++m_targets)));
        if (!VArchiviDatabaseCheck(&db))
            return 0;
        return addCatalogueRow(db, 0, 250, QStringLiteral("Arrivi"));
    }

    // On the server: a trigger holds the importer's first price row (its
    // transaction open, the rows before it written); the importer is killed
    // there and its session ended, as the server ends it when it notices.
    void killOnTheServer(VdbDatabase &target, const QString &file, long folder)
    {
        target.Execute(QStringLiteral("CREATE FUNCTION lumo_hold() RETURNS trigger AS 'BEGIN PERFORM pg_sleep(120); RETURN NEW; END' "
                                      "LANGUAGE plpgsql"));
        target.Execute(QStringLiteral("CREATE TRIGGER lumo_hold BEFORE INSERT ON [ElencoPrezzi] FOR EACH ROW EXECUTE FUNCTION lumo_hold()"));
        QProcess child;
        startImporter(child, target.GetName(), file, folder, 0);
        QVERIFY(child.waitForStarted());
        qlonglong held = 0;
        QElapsedTimer waited;
        waited.start();
        while (!held && waited.elapsed() < 60000 && child.state() == QProcess::Running) {
            QSqlQuery q = target.Query(QStringLiteral("SELECT l.pid FROM pg_locks l JOIN pg_class c ON c.oid=l.relation WHERE "
                                                      "lower(c.relname)='elencoprezzi' AND l.mode='RowExclusiveLock' AND l.pid<>pg_backend_pid()"));
            if (q.next())
                held = q.value(0).toLongLong();
            else
                QTest::qWait(10);
        }
        child.kill();
        child.waitForFinished();
        QVERIFY2(held, child.readAllStandardOutput().constData());
        target.Execute(QStringLiteral("SELECT pg_terminate_backend(?)"), {held});
        for (waited.restart(); waited.elapsed() < 30000;) {
            long left = 0;
            target.Lookup(left, QStringLiteral("COUNT(*)"), QStringLiteral("pg_stat_activity"), QStringLiteral("pid=?"), {held});
            if (!left)
                break;
            QTest::qWait(20);
        }
        target.Execute(QStringLiteral("DROP TRIGGER lumo_hold ON [ElencoPrezzi]"));
        target.Execute(QStringLiteral("DROP FUNCTION lumo_hold()"));
    }

    static void startImporter(QProcess &child, const QString &db, const QString &file, long folder, int killAt)
    {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QLatin1String(kChildVariable), QStringList{db, file, QString::number(folder), QString::number(killAt)}.join('\n'));
        child.setProcessEnvironment(env);
        child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        // The importer runs as this class on this engine (on the server, with its password).
        child.start(QCoreApplication::applicationFilePath(),
                    {VTestEngine::IsServer() ? QStringLiteral("tst_ImportInterrupted.pg") : QStringLiteral("tst_ImportInterrupted"),
                     QStringLiteral("importer")});
    }

    // Runs the importer; its exit code, or -1 when it was killed. out gets
    // what it printed.
    int runImporter(const QString &db, const QString &file, long folder, int killAt, QByteArray &out)
    {
        QProcess child;
        startImporter(child, db, file, folder, killAt);
        if (!child.waitForFinished(VTestWorkWaitMs(120000))) {
            child.kill();
            child.waitForFinished();
            return -2;
        }
        out = child.readAllStandardOutput();
        return child.exitStatus() == QProcess::CrashExit ? -1 : child.exitCode();
    }
};

VTEST_ENGINE_CLASS(tst_ImportInterrupted)
#include "tst_ImportInterrupted.moc"
