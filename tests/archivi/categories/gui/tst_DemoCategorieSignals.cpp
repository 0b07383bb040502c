#include "vtest.h"

#include "VTestArchiviDatabase.h"
#include "VTestServer.h"
#include "VTestWorkWait.h"
#include "VdbConnectionString.h"
#include "VdbDatabase.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

#include <csignal>
#include <sys/prctl.h>

// lumo_categorie_demo --lavoro on a server job database, in a process of its
// own, ended by a signal as a session that logs out (SIGTERM) or a terminal
// that closes (SIGHUP) ends it: it ends as when its window is closed, its
// row in the table of open archives goes with it, a row that is not its own
// stays, and the next start opens the archive without asking who has it.
class tst_DemoCategorieSignals : public QObject {
    Q_OBJECT

    static constexpr long kArchivio = 1;
    static constexpr long kAltroArchivio = 2;
    QTemporaryDir m_dir;
    VdbDatabase m_job;
    QProcessEnvironment m_env;

    long openRows(long archive)
    {
        long rows = 0;
        m_job.Lookup(rows, QStringLiteral("COUNT(*)"), QStringLiteral("[ArchiviAperti]"), QStringLiteral("[IdArchivio]=?"),
                     {qlonglong(archive)});
        return rows;
    }
    // Starts the demo offscreen; true once it has the archive open (its row
    // written), which it does only past the question of who has it.
    bool startDemo(QProcess &demo)
    {
        demo.setProcessEnvironment(m_env);
        // A test that stops half-way leaves no demo behind.
        demo.setChildProcessModifier([] { ::prctl(PR_SET_PDEATHSIG, SIGKILL); });
        demo.start(qEnvironmentVariable("LUMO_BINARY_DIR") + QStringLiteral("/bin/lumo_categorie_demo"),
                   {QStringLiteral("--lavoro")});
        if (!demo.waitForStarted(VTestWorkWaitMs()))
            return false;
        return QTest::qWaitFor([&] { return openRows(kArchivio) == 1 || demo.state() == QProcess::NotRunning; }, VTestWorkWaitMs())
            && openRows(kArchivio) == 1 && demo.state() == QProcess::Running;
    }
    // Sends the signal; true when the demo ended of itself with code 0.
    static bool endWith(QProcess &demo, int signal)
    {
        ::kill(pid_t(demo.processId()), signal);
        return demo.waitForFinished(VTestWorkWaitMs()) && demo.exitStatus() == QProcess::NormalExit && demo.exitCode() == 0;
    }

private slots:
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        VTestArchiviDatabase::Create(m_job, m_dir, QStringLiteral("lavoro.db"));
        QVERIFY(m_job.IsServer());
        // The measurement archive the demo opens, and a price list.
        for (long id : {kArchivio, kAltroArchivio})
            m_job.Execute(QStringLiteral("INSERT INTO [Dedezov] ([Id],[Name],[Type],[Delete],[IsUnico],[BancaDati],[Lavoro]) "
                                         "VALUES (?,?,?,0,0,0,0)"),
                          {qlonglong(id), QStringLiteral("Archivio %1").arg(id), id == kArchivio ? 1 : 0});
        // LumoServerN's settings name the job database, without a password.
        const QString name = QCoreApplication::applicationName();
        QCoreApplication::setApplicationName(QStringLiteral("LumoServerN"));
        m_job.StoreSettings();
        QCoreApplication::setApplicationName(name);
        // The child has no keyring (no session bus): libpq finds the
        // login's password in a password file of the test's own.
        const VdbConnectionString cs(m_job.GetName());
        QFile server(qEnvironmentVariable("LUMO_PG_PASSWORD_FILE"));
        QVERIFY(server.open(QIODevice::ReadOnly));
        QFile passwords(m_dir.filePath(QStringLiteral("pgpass")));
        QVERIFY(passwords.open(QIODevice::WriteOnly));
        passwords.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
        passwords.write(QStringLiteral("*:*:%1:%2:%3\n")
                            .arg(cs.GetInitialCatalog(), cs.GetUserId(),
                                 QString::fromUtf8(server.readAll()).trimmed())
                            .toUtf8());
        passwords.close();
        m_env = QProcessEnvironment::systemEnvironment();
        m_env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        m_env.insert(QStringLiteral("PGPASSFILE"), passwords.fileName());
        m_env.insert(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"), QStringLiteral("unix:path=") + m_dir.filePath(QStringLiteral("no-bus")));
    }
    void cleanupTestCase() { m_job.Close(); }

    void endsCleanlyOnSignal_data()
    {
        QTest::addColumn<int>("signal");
        QTest::newRow("SIGTERM") << int(SIGTERM);
        QTest::newRow("SIGHUP") << int(SIGHUP);
    }
    void endsCleanlyOnSignal()
    {
        QFETCH(int, signal);
        // Another user's archive, open elsewhere: its row is not the demo's.
        m_job.Execute(QStringLiteral("DELETE FROM [ArchiviAperti]"));
        m_job.Execute(QStringLiteral("INSERT INTO [ArchiviAperti] ([IdArchivio],[Data],[Nome]) VALUES (?,?,?)"),
                      {qlonglong(kAltroArchivio), QDateTime(QDate(2024, 5, 2), QTime(8, 0)), QStringLiteral("collega")});
        QProcess demo;
        QVERIFY2(startDemo(demo), demo.readAllStandardError().constData());
        const bool clean = endWith(demo, signal);
        QCOMPARE(openRows(kArchivio), 0L);
        QCOMPARE(openRows(kAltroArchivio), 1L);
        const QByteArray said = demo.readAllStandardError();
        QVERIFY2(clean, said.constData());
        QVERIFY2(said.contains(": ending"), said.constData());

        // The next start finds no row of the archive: no question, it opens.
        QProcess again;
        QVERIFY2(startDemo(again), again.readAllStandardError().constData());
        QVERIFY(endWith(again, SIGTERM));
        QCOMPARE(openRows(kArchivio), 0L);
        QCOMPARE(openRows(kAltroArchivio), 1L);
    }
};

VTEST_SERVER_CLASS(tst_DemoCategorieSignals)
#include "tst_DemoCategorieSignals.moc"
