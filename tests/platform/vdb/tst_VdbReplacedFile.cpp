#include "vtest.h"
#include "VTestWorkWait.h"
#include "VTestProcess.h"
#include "VdbTestUtil.h"

#include "VdbDatabase.h"
#include "VdbException.h"

#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QtTest>

#include <cstdio>

// A database file replaced at its path (a price list updated with
// `mv new bank.db`) or removed while another process holds a connection to
// it. The old file's log and index stay beside the new file, shared with
// the new file's connections: the holder's connection must go without
// copying the log anywhere or removing the logs, and its later statements
// read the new file. The holder is this test program run again in a
// process of its own.
namespace {

const char *const kHolderVariable = "VDB_REPLACED_HOLDER";
const char *const kHolderUseVariable = "VDB_REPLACED_HOLDER_USE";

// A file of the layer with table T and `rows` rows named after `mark`.
void makeFile(const QString &path, const QString &mark, int rows)
{
    VdbDatabase db;
    db.Create(path);
    vdbtest::makeTable(db);
    db.BeginTrans();
    for (int i = 0; i < rows; ++i)
        db.Execute(QStringLiteral("INSERT INTO [T] ([Name],[N]) VALUES (?,?)"), {mark + QString::number(i).repeated(40), i});
    db.CommitTrans();
}

long count(VdbDatabase &db)
{
    long n = -1;
    db.Lookup(n, QStringLiteral("Count(*)"), QStringLiteral("[T]"));
    return n;
}

} // namespace

class tst_VdbReplacedFile : public QObject {
    Q_OBJECT

    // The holder on `path`, once it has the file open; `use` as the holder reads it.
    static void startHolder(QProcess &holder, const QString &path, const QByteArray &use, QByteArray &out)
    {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QLatin1String(kHolderVariable), path);
        env.insert(QLatin1String(kHolderUseVariable), QString::fromLatin1(use));
        holder.setProcessEnvironment(env);
        holder.start(QCoreApplication::applicationFilePath(), {QStringLiteral("tst_VdbReplacedFile"), QStringLiteral("holder")});
        QVERIFY2(vtest::waitForLine(holder, "open", out), out.constData());
        QVERIFY2(out.contains("rows 300"), out.constData());
    }
    // Lets the holder go on and waits for its end.
    static void endHolder(QProcess &holder, QByteArray &out)
    {
        holder.write("go\n");
        holder.closeWriteChannel();
        QVERIFY(holder.waitForFinished(VTestWorkWaitMs()));
        out += holder.readAllStandardOutput();
        QVERIFY2(holder.exitCode() == 0, out.constData());
    }

private slots:
    // The holder: opens the file named by the variable, reads it, says
    // "open" and waits for a line; then, as told, reads once more and
    // closes, or only closes. It prints what it read and why it failed.
    void holder()
    {
        const QString path = qEnvironmentVariable(kHolderVariable);
        if (path.isEmpty())
            QSKIP("the holder of replacedUnderAConnection, run in a process of its own");
        const QByteArray use = qgetenv(kHolderUseVariable);
        VdbDatabase db;
        db.Open(path);
        std::printf("rows %ld\nopen\n", count(db));
        std::fflush(stdout);
        char line[16];
        if (!std::fgets(line, sizeof line, stdin))
            QFAIL("no go");
        // Past the pause a connection that only reads looks at its path.
        QTest::qWait(150);
        try {
            if (use == "read")
                std::printf("rows after %ld\n", count(db));
            else if (use == "write")
                db.Execute(QStringLiteral("UPDATE [T] SET [N]=[N]+1000 WHERE [Id]=1"));
            else if (use == "transaction") {
                db.BeginTrans();
                db.Execute(QStringLiteral("UPDATE [T] SET [N]=[N]+1000 WHERE [Id]=1"));
                db.CommitTrans();
            }
        } catch (const VdbException &e) {
            std::printf("failed: %s\n", qPrintable(e.message()));
        }
        db.Close();
        std::printf("closed\n");
    }

    void replacedUnderAConnection_data()
    {
        QTest::addColumn<QByteArray>("use");
        QTest::addColumn<long>("holderReads");
        QTest::newRow("then read") << QByteArray("read") << 21L;
        QTest::newRow("then written") << QByteArray("write") << -1L;
        QTest::newRow("then written in a transaction") << QByteArray("transaction") << -1L;
        QTest::newRow("then closed") << QByteArray("close") << -1L;
    }
    // The holder keeps the old file; the new file is moved over it, and a
    // connection of this process writes a row into the new file and stays
    // open. The holder's use and close leave the new file whole: the row is
    // there for this connection and for any opened later, the log and its
    // index are where they were.
    void replacedUnderAConnection()
    {
        QFETCH(QByteArray, use);
        QFETCH(long, holderReads);
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("banca1.db"));
        const QString fresh = dir.filePath(QStringLiteral("nuova.db"));
        makeFile(path, QStringLiteral("old"), 300);
        makeFile(fresh, QStringLiteral("new"), 20);

        QProcess holder;
        QByteArray out;
        startHolder(holder, path, use, out);
        if (QTest::currentTestFailed())
            return;

        QVERIFY(std::rename(QFile::encodeName(fresh).constData(), QFile::encodeName(path).constData()) == 0);
        VdbDatabase mine;
        mine.Open(path);
        mine.Execute(QStringLiteral("INSERT INTO [T] ([Name],[N]) VALUES ('added',99)"));
        QCOMPARE(count(mine), 21L);

        endHolder(holder, out);
        if (QTest::currentTestFailed())
            return;
        QVERIFY2(out.contains("closed"), out.constData());
        if (holderReads >= 0)
            QVERIFY2(out.contains(QByteArray("rows after ") + QByteArray::number(qlonglong(holderReads))), out.constData());

        // The index of the log was never emptied under this connection.
        QVERIFY(QFileInfo::exists(path + QStringLiteral("-wal")));
        QVERIFY(QFileInfo::exists(path + QStringLiteral("-shm")));
        QCOMPARE(count(mine), 21L);
        VdbDatabase later;
        later.Open(path);
        QCOMPARE(count(later), 21L);
        later.Close();
        mine.Close();
        VdbDatabase last;
        last.Open(path);
        QCOMPARE(count(last), 21L);
        QSqlQuery check = last.Query(QStringLiteral("PRAGMA integrity_check"));
        QVERIFY(check.next());
        QCOMPARE(check.value(0).toString(), QStringLiteral("ok"));
        // A write of the holder went into the file there, never into the
        // old file's log.
        long changed = -1;
        last.Lookup(changed, QStringLiteral("[N]"), QStringLiteral("[T]"), QStringLiteral("[Id]=1"));
        QCOMPARE(changed, use == "write" || use == "transaction" ? 1000L : 0L);
        QVERIFY2(!out.contains("failed:"), out.constData());
    }

    // A file removed while the holder has it: the holder goes on reading
    // its own file, and nothing is made at the path.
    void removedUnderAConnection()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("banca1.db"));
        makeFile(path, QStringLiteral("old"), 300);
        QProcess holder;
        QByteArray out;
        startHolder(holder, path, "read", out);
        if (QTest::currentTestFailed())
            return;
        QVERIFY(QFile::remove(path));
        endHolder(holder, out);
        if (QTest::currentTestFailed())
            return;
        QVERIFY2(out.contains("rows after 300"), out.constData());
        QVERIFY(!QFileInfo::exists(path));
    }
};
VTEST_CLASS(tst_VdbReplacedFile)
#include "tst_VdbReplacedFile.moc"
