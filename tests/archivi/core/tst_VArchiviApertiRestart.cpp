// Two programs on one job when its server restarts: the program that has an
// archive open is left untouched (no command of its own meets the restart),
// and the other, opening the same archive after the restart, is still told
// that it is open. On a cluster of the test's own, which it takes down.
#include "vtest.h"
#include "ArchiviFixture.h"
#include "VArchiviAperti.h"
#include "VArchiviDatabases.h"
#include "VArchiviOpen.h"

#include "VTestOwnCluster.h"
#include "VTestProcess.h"
#include "VTestWorkWait.h"
#include "VdbConnectionString.h"

#include <QEventLoop>
#include <QProcess>
#include <QScopeGuard>
#include <QSettings>
#include <QSocketNotifier>
#include <QtTest>

#include <csignal>
#include <cstdio>

namespace {

constexpr char kHolderDatabase[] = "LUMO_TEST_HOLDER_DATABASE";
constexpr char kHolderArchive[] = "LUMO_TEST_HOLDER_ARCHIVE";
// The bound the test sets: a program that lost its session in a restart
// is waited for that long and ten seconds more.
constexpr int kBound = 5;

QSettings settings()
{
    return QSettings(QSettings::IniFormat, QSettings::UserScope, QStringLiteral("Varnel Corp"),
                     QCoreApplication::applicationName());
}

} // namespace

class tst_VArchiviApertiRestart : public QObject {
    Q_OBJECT

    std::unique_ptr<VTestOwnCluster> m_cluster;
    int m_databases = 0;

    // Whether a program holds marks on the job (the cluster is the test's:
    // none but the holder's).
    static bool marksHeld(VdbDatabase &db)
    {
        long held = 0;
        try {
            db.Lookup(held, QStringLiteral("COUNT(*)"), QStringLiteral("pg_locks"), QStringLiteral("locktype = 'advisory'"));
        } catch (const VException &) {
        }
        return held > 0;
    }

    // Opens archive id on `db` as the other program; how many times it was
    // asked whether to open an archive open elsewhere (it answers no).
    static int timesAsked(VdbDatabase &db, long id)
    {
        static int s_asked;
        s_asked = 0;
        VArchiviAperti::SetWhoHasItDialog([](VdbDatabase *, long) {
            ++s_asked;
            return int(VPrompt::IDCANCEL);
        });
        std::unique_ptr<VArchivi> a(VArchiviOpen(&db, id, 0));
        VArchiviAperti::SetWhoHasItDialog(nullptr);
        return s_asked;
    }

private slots:
    void initTestCase()
    {
        if (qEnvironmentVariableIsSet(kHolderDatabase))
            return;
        m_cluster = std::make_unique<VTestOwnCluster>();
        if (!m_cluster->IsRunning())
            QSKIP(qPrintable(m_cluster->Why()));
        settings().setValue(QStringLiteral("Database/ServerTimeout"), kBound);
    }
    void init()
    {
        if (m_cluster)
            m_cluster->StorePassword();
    }
    void cleanupTestCase()
    {
        m_cluster.reset();
        settings().remove(QStringLiteral("Database"));
    }

    // The other program, in a process of its own: opens the archive, says
    // "open", and then only its event loop runs until its input ends; it
    // closes the archive and says "closed".
    void holder()
    {
        const QString name = qEnvironmentVariable(kHolderDatabase);
        if (name.isEmpty())
            QSKIP("the program that holds an archive open, run in a process of its own");
        FakeArchiviKind prezzario(0, QStringLiteral("prc"));
        VdbDatabase db;
        db.Open(name, VdbDatabase::flagServer);
        std::unique_ptr<VArchivi> a(VArchiviOpen(&db, qEnvironmentVariableIntValue(kHolderArchive), 0));
        QVERIFY(a);
        std::printf("open\n");
        std::fflush(stdout);
        QEventLoop loop;
        QSocketNotifier input(0, QSocketNotifier::Read);
        connect(&input, &QSocketNotifier::activated, &loop, &QEventLoop::quit);
        loop.exec();
        a.reset();
        std::printf("closed\n");
        std::fflush(stdout);
    }

    // Taken down at once (as a crash or a power cut ends a server) and
    // started again: the holder, back as soon as the server answers, holds
    // its marks again; a holder stopped meanwhile is not back yet, and its
    // archive still counts as open for the time a program needs to come
    // back, then as free once its program is gone.
    void restartKeepsTheArchiveOpen_data()
    {
        QTest::addColumn<bool>("holderStopped");
        QTest::newRow("the holder back at once") << false;
        QTest::newRow("the holder not back yet") << true;
    }
    void restartKeepsTheArchiveOpen()
    {
        QFETCH(bool, holderStopped);
        FakeArchiviKind prezzario(0, QStringLiteral("prc"));
        const QString connection = m_cluster->Connection(QStringLiteral("lavoro%1").arg(++m_databases));
        long id = 0;
        {
            VdbDatabase job;
            job.Create(connection);
            QCOMPARE(job.CheckSchema(VArchiviGetArchiveDef()), 0);
            job.SetProperty(QStringLiteral("archive-prc"), QStringLiteral("1"));
            job.Execute(QStringLiteral("INSERT INTO [Dedezov] ([Name],[Type]) VALUES ('Casa',0)"));
            id = long(job.GetLastInsertId());
        }
        VdbConnectionString withPassword(connection);
        withPassword.SetValue(QStringLiteral("Password"), m_cluster->Password());
        QProcess holder;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QLatin1String(kHolderDatabase), withPassword.GetText());
        env.insert(QLatin1String(kHolderArchive), QString::number(id));
        holder.setProcessEnvironment(env);
        holder.start(QCoreApplication::applicationFilePath(), {QStringLiteral("tst_VArchiviApertiRestart.pg"), QStringLiteral("holder")});
        const auto end = qScopeGuard([&holder] {
            ::kill(pid_t(holder.processId()), SIGCONT);
            holder.kill();
            holder.waitForFinished(VTestWorkWaitMs());
        });
        QByteArray said;
        QVERIFY2(vtest::waitForLine(holder, "open\n", said), said.constData());
        if (holderStopped)
            QCOMPARE(::kill(pid_t(holder.processId()), SIGSTOP), 0);

        QVERIFY2(m_cluster->Down(), qPrintable(m_cluster->Why()));
        QVERIFY2(m_cluster->Up(), qPrintable(m_cluster->Why()));
        VdbDatabase other;
        other.Open(connection, VdbDatabase::flagServer);
        if (!holderStopped)
            QVERIFY(QTest::qWaitFor([&other] { return marksHeld(other); }, VTestWorkWaitMs()));
        QVERIFY(!holderStopped || !marksHeld(other));
        QCOMPARE(timesAsked(other, id), 1);

        if (holderStopped) {
            // Gone for good: once a program would have come back, the
            // row it left keeps nobody out.
            holder.kill();
            QVERIFY(holder.waitForFinished(VTestWorkWaitMs()));
            QVERIFY(QTest::qWaitFor([&other, id] { return timesAsked(other, id) == 0; }, VTestWorkWaitMs()));
            return;
        }
        // Closed by its program: free at once.
        holder.closeWriteChannel();
        QVERIFY(holder.waitForFinished(VTestWorkWaitMs()));
        said += holder.readAllStandardOutput();
        QVERIFY2(said.contains("closed"), said.constData());
        QCOMPARE(timesAsked(other, id), 0);
    }
};

VTEST_SERVER_CLASS(tst_VArchiviApertiRestart)
#include "tst_VArchiviApertiRestart.moc"
