#include "vtest.h"

#include "BusSession.h"

#include "CThreadRoom.h"

#include <QDir>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QFile>
#include <QLockFile>
#include <QProcess>
#include <QScopeGuard>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>

#include <cstdio>
#include <memory>

#include <grp.h>
#include <pwd.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace busfixture;

namespace {

// The user that the program runs as: an ordinary one, which a limit of
// processes holds (root's never does) and which the bus knows; "nobody",
// whose processes and threads are few, counted before each start. -1 when
// there is none.
uid_t s_user = uid_t(-1);
gid_t s_group = gid_t(-1);

bool FindUser()
{
    const passwd *entry = ::getpwnam("nobody");
    if (!entry || entry->pw_uid == 0)
        return false;
    s_user = entry->pw_uid;
    s_group = entry->pw_gid;
    return true;
}

// Whether this process may run a child as that user.
bool CanRunAsTheUser()
{
    if (::geteuid() != 0 || !FindUser())
        return false;
    const pid_t child = ::fork();
    if (child == 0)
        ::_exit(::setgid(s_group) == 0 && ::setuid(s_user) == 0 ? 0 : 1);
    int status = 0;
    return child > 0 && ::waitpid(child, &status, 0) == child && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

// The processes and threads that run as the user now, as the limit counts
// them (by real user id).
int TasksOf(uid_t user)
{
    int count = 0;
    for (const QString &process : QDir(QStringLiteral("/proc")).entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        if (!process.front().isDigit())
            continue;
        const QString tasks = QStringLiteral("/proc/%1/task").arg(process);
        for (const QString &task : QDir(tasks).entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
            QFile status(tasks + QLatin1Char('/') + task + QStringLiteral("/status"));
            if (!status.open(QIODevice::ReadOnly))
                continue;
            for (const QByteArray &line : status.readAll().split('\n'))
                if (line.startsWith("Uid:")) {
                    const QList<QByteArray> ids = line.mid(4).simplified().split(' ');
                    if (!ids.isEmpty() && ids.front().toUInt() == user)
                        ++count;
                    break;
                }
        }
    }
    return count;
}

// A call of the bus's own client as the user (the program answers only
// callers of its own user), made with one thread: the caller's processes
// count under the limit as the program's do. The answer as gdbus shows it.
QString CallAsTheUser(const BusSession &bus, const QString &strMethod, const QString &strPath)
{
    QProcess client;
    client.setProcessEnvironment(bus.Environment());
    client.setChildProcessModifier([] {
        if (::setgroups(0, nullptr) != 0 || ::setgid(s_group) != 0 || ::setuid(s_user) != 0)
            ::_exit(125);
    });
    client.start(QStringLiteral("dbus-send"),
                 {QStringLiteral("--session"), QStringLiteral("--print-reply"), QStringLiteral("--reply-timeout=%1").arg(kWaitMs),
                  QStringLiteral("--dest=LumoServerN.Application"), QStringLiteral("/LumoServerN/Application"),
                  QStringLiteral("LumoServerN.IApplication.") + strMethod, QStringLiteral("string:") + strPath});
    if (!client.waitForFinished(WorkWaitMs()))
        return QStringLiteral("client did not finish");
    const QString out = QString::fromUtf8(client.readAllStandardOutput() + client.readAllStandardError()).trimmed();
    const qsizetype at = out.indexOf(QLatin1String("int32 "));
    return at < 0 ? QStringLiteral("error: ") + out : QStringLiteral("(%1,)").arg(out.mid(at + 6).trimmed());
}

void ChownTree(const QString &path)
{
    if (::chown(QFile::encodeName(path).constData(), s_user, s_group) != 0)
        return;
    QDirIterator it(path, QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext())
        if (::chown(QFile::encodeName(it.next()).constData(), s_user, s_group) != 0)
            return;
}

} // namespace

// The program serving on its bus with a display, under a small limit of
// processes and threads (a container's limit of processes; `ulimit -u`
// for an ordinary user):
// the bus's thread and a call's work come before the windows' threads, so
// a call that shows no window is served while any room for them is left,
// and the log names the limit that was hit. The start kept up to four
// painting threads first and then found no thread for the bus: it ended,
// serving nothing, and its log blamed the address space.
class tst_ServerShortOfProcesses : public QObject {
    Q_OBJECT

    std::unique_ptr<QTemporaryDir> m_pHome;
    QProcessEnvironment m_env;
    QString m_strDemo;
    QString m_strConfig;
    QString m_strNoRun;

    QString Log() const
    {
        QFile file(m_pHome->filePath(QStringLiteral("state/LumoServerN/LumoServerN.log")));
        return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
    }

private slots:
    void initTestCase()
    {
        if (QStandardPaths::findExecutable(QStringLiteral("dbus-run-session")).isEmpty()
            || QStandardPaths::findExecutable(QStringLiteral("gdbus")).isEmpty()
            || QStandardPaths::findExecutable(QStringLiteral("dbus-send")).isEmpty())
            QSKIP("dbus-run-session, gdbus or dbus-send is not installed");
        // The limit counts all of a user's processes: under the account that
        // runs the tests it would depend on everything else that runs.
        if (!CanRunAsTheUser())
            QSKIP("a limit of processes holds an ordinary user, and the test runs the program as \"nobody\": "
                  "it needs root (as in a container) and that user");
        m_pHome = std::make_unique<QTemporaryDir>();
        m_env = QProcessEnvironment::systemEnvironment();
        m_env.insert(QStringLiteral("HOME"), m_pHome->path());
        m_env.insert(QStringLiteral("XDG_DATA_HOME"), m_pHome->filePath(QStringLiteral("data")));
        m_env.insert(QStringLiteral("XDG_CONFIG_HOME"), m_pHome->filePath(QStringLiteral("config")));
        m_env.insert(QStringLiteral("XDG_STATE_HOME"), m_pHome->filePath(QStringLiteral("state")));
        m_env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        m_env.remove(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"));
        m_strDemo = m_pHome->filePath(QStringLiteral("demo"));
        QCOMPARE(Run(Program(QStringLiteral("lumo_demodata")), {m_strDemo, QStringLiteral("--settings")}, m_env,
                     WorkWaitMs()),
                 0);
        QVERIFY(QDir(m_pHome->path()).mkpath(QStringLiteral("run")));
        QFile::setPermissions(m_pHome->filePath(QStringLiteral("run")), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        // The bus lets the program's user and the test's calls in.
        m_strConfig = m_pHome->filePath(QStringLiteral("bus.conf"));
        QFile config(m_strConfig);
        QVERIFY(config.open(QIODevice::WriteOnly));
        config.write("<!DOCTYPE busconfig PUBLIC \"-//freedesktop//DTD D-Bus Bus Configuration 1.0//EN\"\n"
                     " \"http://www.freedesktop.org/standards/dbus/1.0/busconfig.dtd\">\n"
                     "<busconfig>\n"
                     "  <include>/usr/share/dbus-1/session.conf</include>\n"
                     "  <policy context=\"default\"><allow user=\"*\"/></policy>\n"
                     "</busconfig>\n");
        config.close();
        ChownTree(m_pHome->path());
    }

    void serveUnderAProcessLimit_data()
    {
        // Processes and threads the program may have.
        QTest::addColumn<int>("room");
        QTest::addColumn<bool>("serves");
        QTest::addColumn<bool>("windows");
        // The program's own thread and nothing more: the bus's thread cannot start.
        QTest::newRow("no thread beside the program's") << 1 << false << false;
        // Room for what serving needs at once, and no more: what four
        // painting threads took before. The caller counts too.
        QTest::newRow("room to serve, none to paint") << 1 + CThreadRoom::kServingThreads << true << false;
        QTest::newRow("room to serve and a caller, none to paint") << 2 + CThreadRoom::kServingThreads << true << false;
        QTest::newRow("room to serve, a caller and one to paint")
            << 3 + CThreadRoom::kServingThreads + CThreadRoom::kWindowThreads << true << true;
        QTest::newRow("room to spare") << 200 << true << true;
    }
    void serveUnderAProcessLimit()
    {
        QFETCH(int, room);
        QFETCH(bool, serves);
        QFETCH(bool, windows);
        QFile::remove(m_pHome->filePath(QStringLiteral("state/LumoServerN/LumoServerN.log")));
        // One run of this test at a time counts the user's processes and
        // starts the program under its limit.
        QLockFile counting(QDir::temp().filePath(QStringLiteral("lumo-test-process-limit-%1.lock").arg(s_user)));
        QVERIFY(counting.tryLock(WorkWaitMs()));
        BusSession bus(m_env, {}, {QStringLiteral("--config-file=") + m_strConfig});
        QVERIFY(bus.IsUp());
        const auto showLogs = qScopeGuard([&] {
            if (QTest::currentTestFailed())
                std::printf("--- log ---\n%s--- bus ---\n%s\n", qPrintable(Log()), qPrintable(bus.Log()));
        });

        // Started as the bus starts it, with the limit under the user of its own.
        const int limit = TasksOf(s_user) + room;
        QProcess server;
        QProcessEnvironment env = bus.Environment();
        env.insert(QStringLiteral("XDG_RUNTIME_DIR"), m_pHome->filePath(QStringLiteral("run")));
        server.setProcessEnvironment(env);
        server.setChildProcessModifier([limit] {
            rlimit processes{rlim_t(limit), rlim_t(limit)};
            if (::setgroups(0, nullptr) != 0 || ::setgid(s_group) != 0 || ::setuid(s_user) != 0
                || ::setrlimit(RLIMIT_NPROC, &processes) != 0)
                ::_exit(125);
        });
        server.start(Program(QStringLiteral("LumoServerN")), {QStringLiteral("-Embedding")});
        QVERIFY(server.waitForStarted(kWaitMs));
        const auto ended = qScopeGuard([&server] {
            if (server.state() != QProcess::NotRunning) {
                server.kill();
                server.waitForFinished(kWaitMs);
            }
        });
        const qint64 nPid = server.processId();
        QElapsedTimer waited;
        waited.start();
        while (server.state() != QProcess::NotRunning && ServerPid(bus) != nPid && waited.elapsed() < WorkWaitMs())
            server.waitForFinished(50);

        if (serves) {
            QCOMPARE(ServerPid(bus), nPid);
            const QString strExchange = QDir(m_strDemo).filePath(QStringLiteral("ricalcola.txt"));
            QCOMPARE(CallAsTheUser(bus, QStringLiteral("RicalcolaElementi"), strExchange), QStringLiteral("(1,)"));
        } else {
            QVERIFY(server.state() == QProcess::NotRunning || server.waitForFinished(WorkWaitMs()));
            QCOMPARE(server.exitCode(), 1);
            QVERIFY2(Log().contains(QStringLiteral("ending: no thread can start for the bus")), qPrintable(Log()));
        }
        const QString strLog = Log();
        // Whatever was not started, the log names the limit that was hit.
        QCOMPARE(strLog.contains(QStringLiteral("the windows cannot be shown")), !windows && serves);
        if (!windows)
            QVERIFY2(strLog.contains(QStringLiteral("ulimit -u %1").arg(limit)), qPrintable(strLog));
        QVERIFY2(!strLog.contains(QStringLiteral("ulimit -v")), qPrintable(strLog));
        QVERIFY(bus.End());
    }
};
VTEST_CLASS(tst_ServerShortOfProcesses)
#include "tst_ServerShortOfProcesses.moc"
