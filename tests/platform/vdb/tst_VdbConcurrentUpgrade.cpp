#include "vtest.h"
#include "VTestWorkWait.h"
#include "VTestProcess.h"
#include "VdbTestUtil.h"

#include "VdbArchiveDef.h"
#include "VdbDatabase.h"

#include <QElapsedTimer>
#include <QProcess>
#include <QtTest>

#include <cstdio>

// Two processes opening one database of an older version: the first
// upgrades it, the second waits and then finds it current. The openers are
// this test program run again in processes of their own.
namespace {

const VdbFieldDef kFields[] = {
    {"Id", adInteger, 0, vdbFieldAutoKey},
    {"Kind", adInteger},
    {nullptr},
};
const VdbFieldDef kFieldsV2[] = {
    {"Id", adInteger, 0, vdbFieldAutoKey},
    {"Kind", adInteger},
    {"Note", adLongVarWChar},
    {nullptr},
};
const VdbIndexDef kIndexes[] = {
    {vdbIndexPrimary, "PrimaryKey", 1, 1, 0, 0, {{"Id"}}},
    {0, nullptr},
};

// The upgrade step says it runs, then waits for a line on its input (or
// its end), so that the test decides when the first upgrade ends.
bool announcedStep(VdbDatabase *db, int)
{
    std::printf("step\n");
    std::fflush(stdout);
    char line[16];
    if (!std::fgets(line, sizeof line, stdin))
        line[0] = 0;
    db->Execute(QStringLiteral("UPDATE [Item] SET [Kind]=[Kind]+1"));
    return true;
}

VdbArchiveDef &version(int n)
{
    static VdbArchiveDef v1("Prova", 1);
    static VdbArchiveDef v2("Prova", 2);
    static const bool defined = [] {
        v1.AddTable("Item", kFields, kIndexes);
        v2.AddTable("Item", kFieldsV2, kIndexes);
        v2.AddExecute(2, nullptr, announcedStep);
        return true;
    }();
    Q_UNUSED(defined);
    return n == 1 ? v1 : v2;
}

const char *const kOpenerVariable = "VDB_UPGRADE_OPENER";

} // namespace

class tst_VdbConcurrentUpgrade : public QObject {
    Q_OBJECT
private slots:
    // One opener: opens the database named by the variable and checks it.
    void opener()
    {
        const QString path = qEnvironmentVariable(kOpenerVariable);
        if (path.isEmpty())
            QSKIP("an opener of twoOpenersOfAnOldDatabase, run in a process of its own");
        VdbDatabase db;
        db.Open(path);
        std::printf("checking\n");
        std::fflush(stdout);
        const int result = db.CheckSchema(&version(2));
        QVERIFY2(result == 0, qPrintable(QStringLiteral("check %1: %2").arg(result).arg(db.GetLastSchemaError())));
    }

    void twoOpenersOfAnOldDatabase()
    {
        QTemporaryDir dir;
        const QString path = vdbtest::dbPath(dir);
        {
            VdbDatabase db;
            db.Create(path);
            QCOMPARE(db.CheckSchema(&version(1)), 0);
            db.Execute(QStringLiteral("INSERT INTO [Item] ([Kind]) VALUES (0)"));
        }
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QLatin1String(kOpenerVariable), path);
        // The openers run as this class on this engine (on a server, with its password).
        const QString self = VTestEngine::IsServer() ? QStringLiteral("tst_VdbConcurrentUpgrade.pg")
                                                     : QStringLiteral("tst_VdbConcurrentUpgrade");
        const QStringList arguments{self, QStringLiteral("opener")};
        QProcess first;
        QProcess second;
        for (QProcess *p : {&first, &second})
            p->setProcessEnvironment(env);
        QByteArray firstOut;
        QByteArray secondOut;
        first.start(QCoreApplication::applicationFilePath(), arguments);
        QVERIFY2(vtest::waitForLine(first, "step", firstOut), firstOut.constData());
        // The first holds its upgrade open; the second starts its check.
        second.start(QCoreApplication::applicationFilePath(), arguments);
        QVERIFY2(vtest::waitForLine(second, "checking", secondOut), secondOut.constData());
        // A moment for the second to get as far as it may before the first
        // ends (without the lock it reads the old version at once).
        QTest::qWait(300);
        second.closeWriteChannel(); // a step of the second would not wait
        first.write("go\n");
        first.closeWriteChannel();
        QVERIFY(first.waitForFinished(VTestWorkWaitMs()));
        QVERIFY(second.waitForFinished(VTestWorkWaitMs()));
        firstOut += first.readAllStandardOutput();
        secondOut += second.readAllStandardOutput();
        QVERIFY2(first.exitCode() == 0, firstOut.constData());
        QVERIFY2(second.exitCode() == 0, secondOut.constData());
        QVERIFY2(!secondOut.contains("step"), "the upgrade ran twice");

        VdbDatabase db;
        db.Open(path);
        QCOMPARE(db.GetSchemaVersion(QStringLiteral("Prova")), 2);
        long kind = -1;
        QVERIFY(db.Lookup(kind, QStringLiteral("[Kind]"), QStringLiteral("[Item]")));
        QCOMPARE(kind, 1L);
        if (!VTestEngine::IsServer()) {
            VdbDatabase backup;
            backup.Open(path + QStringLiteral(".v1.bak"), VdbDatabase::flagReadOnly);
            QCOMPARE(backup.GetSchemaVersion(QStringLiteral("Prova")), 1);
        }
    }
};
VTEST_ENGINE_CLASS(tst_VdbConcurrentUpgrade)
#include "tst_VdbConcurrentUpgrade.moc"
