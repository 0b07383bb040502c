// The import wizard's run of one export file, killed while the archive's
// rows come in: the catalogue keeps no archive of that name (no empty
// archive, no half of one), and the file can be imported again at once.
// The importer is this test program run again in a process of its own; a
// hook of the database engine kills it with SIGKILL at a chosen row.
#include "vtest.h"

#include "ArchiveFixture.h"
#include "DemoData.h"

#include "VArchivi.h"
#include "VArchiviImportRiepModel.h"
#include "VArchiviOpen.h"
#include "VdbDatabase.h"

#include <QProcess>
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
        sqlite3 *handle = handleOf(db);
        QVERIFY(handle);
        g_killAt = args.at(3).toInt();
        sqlite3_update_hook(handle, onRow, nullptr);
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
        const QString file = m_dir.filePath(kName + QLatin1Char('.') + VArchiviCreate::Find(0)->GetExtensionIO());
        if (!QFile::exists(file)) {
            std::unique_ptr<VArchivi> a(VArchiviOpen(&m_job, m_demo->IdElenco(0), 1));
            QVERIFY(a);
            QCOMPARE(a->Export(file, nullptr, 0, nullptr), 1);
            a->Close();
        }
        // A run to the end tells how many rows the file writes.
        QByteArray out;
        const auto [measured, measuredFolder] = newTarget();
        QCOMPARE(runImporter(measured, file, measuredFolder, 0, out), 0);
        const int rows = out.mid(out.indexOf("imported ")).split(' ').value(1).toInt();
        QVERIFY2(rows > 4, out.constData());

        const auto [path, folder] = newTarget();
        const int at = killAt > 0 ? killAt : killAt == -1 ? rows : rows / 2;
        QCOMPARE(runImporter(path, file, folder, at, out), -1);
        QVERIFY2(out.contains(QByteArrayLiteral("killed at row ") + QByteArray::number(at) + ' '), out.constData());

        VdbDatabase target;
        target.Open(path);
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
        QCOMPARE(archiveContent(target, 0, id), archiveContent(m_job, 0, m_demo->IdElenco(0)));
        target.Close();
    }

private:
    // A new empty database with one folder, closed: its path and the folder.
    std::pair<QString, long> newTarget()
    {
        VdbDatabase db;
        emptyDatabase(db);
        const long folder = addCatalogueRow(db, 0, 250, QStringLiteral("Arrivi"));
        const QString path = db.GetFilePath();
        db.Close();
        return {path, folder};
    }

    // Runs the importer; its exit code, or -1 when it was killed. out gets
    // what it printed.
    int runImporter(const QString &db, const QString &file, long folder, int killAt, QByteArray &out)
    {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QLatin1String(kChildVariable), QStringList{db, file, QString::number(folder), QString::number(killAt)}.join('\n'));
        QProcess child;
        child.setProcessEnvironment(env);
        child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        child.start(QCoreApplication::applicationFilePath(), {QStringLiteral("tst_ImportInterrupted"), QStringLiteral("importer")});
        if (!child.waitForFinished(120000)) {
            child.kill();
            child.waitForFinished();
            return -2;
        }
        out = child.readAllStandardOutput();
        return child.exitStatus() == QProcess::CrashExit ? -1 : child.exitCode();
    }
};

VTEST_CLASS(tst_ImportInterrupted)
#include "tst_ImportInterrupted.moc"
