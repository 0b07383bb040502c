#include "vtest.h"
#include "VTestWorkWait.h"
#include "VTestProcess.h"

#include "VArchiviImportSelBancheModel.h"

#include "VdbDatabase.h"

#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

#include <cstdio>

// The import wizard's look at a chosen file, in a process that has that
// very file open: the engine's locks on a file belong to the process, and
// a descriptor of the file opened and closed beside the engine drops them
// all. Another program then takes this one's connection for gone: closing,
// it deletes the log and its index under it, and what this one writes
// afterwards no other program sees. The holder is this test program run
// again in a process of its own.
namespace {

const char *const kHolderVariable = "LUMO_IMPORT_SOURCE_HOLDER";

long count(VdbDatabase &db)
{
    long n = -1;
    db.Lookup(n, QStringLiteral("Count(*)"), QStringLiteral("[T]"));
    return n;
}

} // namespace

class tst_ImportSourceLocks : public QObject {
    Q_OBJECT
private slots:
    // The holder: opens the file named by the variable, reads it, looks at
    // it as the import wizard does, says so; on a line, writes a row.
    void holder()
    {
        const QString path = qEnvironmentVariable(kHolderVariable);
        if (path.isEmpty())
            QSKIP("the holder of theLookKeepsTheHoldersLocks, run in a process of its own");
        VdbDatabase db;
        db.Open(path);
        std::printf("rows %ld\n", count(db));
        std::printf("readable %d\n", int(VArchiviImportSelBancheModel::IsReadableDatabaseFile(path)));
        std::fflush(stdout);
        char line[16];
        if (!std::fgets(line, sizeof line, stdin))
            QFAIL("no go");
        db.Execute(QStringLiteral("INSERT INTO [T] ([N]) VALUES (2)"));
        std::printf("written\n");
        std::fflush(stdout);
        if (!std::fgets(line, sizeof line, stdin))
            QFAIL("no end");
        db.Close();
    }

    // After the holder's look, a connection of this process opens the file
    // and closes: the holder still has it, so the log and its index stay,
    // and the holder's row is there for a connection made afterwards.
    void theLookKeepsTheHoldersLocks()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("sorgente.db"));
        {
            VdbDatabase db;
            db.Create(path);
            db.Execute(QStringLiteral("CREATE TABLE [T] ([N] INTEGER)"));
            db.Execute(QStringLiteral("INSERT INTO [T] ([N]) VALUES (1)"));
        }
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QLatin1String(kHolderVariable), path);
        QProcess holder;
        holder.setProcessEnvironment(env);
        holder.start(QCoreApplication::applicationFilePath(), {QStringLiteral("tst_ImportSourceLocks"), QStringLiteral("holder")});
        QByteArray out;
        QVERIFY2(vtest::waitForLine(holder, "readable", out), out.constData());
        QVERIFY2(out.contains("rows 1\nreadable 1"), out.constData());

        {
            VdbDatabase passing;
            passing.Open(path);
            QCOMPARE(count(passing), 1L);
        }
        QVERIFY(QFileInfo::exists(path + QStringLiteral("-wal")));
        QVERIFY(QFileInfo::exists(path + QStringLiteral("-shm")));

        holder.write("go\n");
        QVERIFY2(vtest::waitForLine(holder, "written", out), out.constData());
        {
            VdbDatabase later;
            later.Open(path);
            QCOMPARE(count(later), 2L);
        }
        holder.write("end\n");
        holder.closeWriteChannel();
        QVERIFY(holder.waitForFinished(VTestWorkWaitMs()));
        QVERIFY2(holder.exitCode() == 0, (out + holder.readAllStandardOutput()).constData());
    }
};
VTEST_CLASS(tst_ImportSourceLocks)
#include "tst_ImportSourceLocks.moc"
