#include "vtest.h"

#include "BusSession.h"

#include "CThreadRoom.h"
#include "XvfbServer.h"

#include <QDir>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QFile>
#include <QCoreApplication>
#include <QFileInfo>
#include <QProcess>
#include <QScopeGuard>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>

#include <csignal>
#include <cstdio>
#include <functional>
#include <memory>

#include <grp.h>
#include <pwd.h>
#include <sys/prctl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace busfixture;

namespace {

// The user that the program runs as: one of the test's own, made for the
// run and removed after it. A limit of processes counts every process of
// its user (root's never), so a user that anything else runs as would
// move the room the test gives; -1 when there is none.
uid_t s_user = uid_t(-1);
gid_t s_group = gid_t(-1);
QString s_strUser;

// Users made by runs of this test are named after the run's process.
const QLatin1String kUserPrefix("lumo-nproc-");

// A system tool run to its end within the bound; its output, and false
// when it failed.
bool RunTool(const QString &strProgram, const QStringList &arguments, QString *pOutput = nullptr)
{
    QProcess tool;
    tool.setProcessChannelMode(QProcess::MergedChannels);
    tool.start(strProgram, arguments);
    const bool bEnded = tool.waitForFinished(WorkWaitMs());
    if (!bEnded) {
        tool.kill();
        tool.waitForFinished(kWaitMs);
    }
    if (pOutput)
        *pOutput = QString::fromLocal8Bit(tool.readAll()).trimmed();
    return bEnded && tool.exitStatus() == QProcess::NormalExit && tool.exitCode() == 0;
}

// Runs `work` in a child process as the user; whether it answered true.
bool AsTheUser(const std::function<bool()> &work)
{
    std::fflush(stdout);
    const pid_t child = ::fork();
    if (child == 0)
        ::_exit(::setgroups(0, nullptr) == 0 && ::setgid(s_group) == 0 && ::setuid(s_user) == 0 && work() ? 0 : 1);
    int status = 0;
    return child > 0 && ::waitpid(child, &status, 0) == child && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

// The processes and threads that run as a user now, as the limit counts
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

// Ends every process of the user (it is the test's alone) and waits,
// bounded, until none is left; whether none is.
bool EndEveryProcessOf(uid_t user, gid_t group)
{
    std::fflush(stdout);
    const pid_t child = ::fork();
    if (child == 0) {
        // As the user, -1 reaches its processes and no other.
        if (::setgroups(0, nullptr) == 0 && ::setgid(group) == 0 && ::setuid(user) == 0)
            ::kill(-1, SIGKILL);
        ::_exit(0);
    }
    if (child > 0)
        ::waitpid(child, nullptr, 0);
    QElapsedTimer waited;
    waited.start();
    while (TasksOf(user) > 0 && waited.elapsed() < WorkWaitMs())
        QTest::qWait(20);
    return TasksOf(user) == 0;
}

// Removes the users that earlier runs of this test made and left behind
// (a run that crashed): their run's process is gone.
void RemoveLeftUsers()
{
    ::setpwent();
    QList<QPair<QString, QPair<uid_t, gid_t>>> left;
    while (const passwd *entry = ::getpwent()) {
        const QString strName = QString::fromLocal8Bit(entry->pw_name);
        if (!strName.startsWith(kUserPrefix) || entry->pw_uid == 0)
            continue;
        const QString strRun = strName.mid(kUserPrefix.size());
        const QString strExe = QFile::symLinkTarget(QStringLiteral("/proc/%1/exe").arg(strRun));
        if (strExe.isEmpty() || QFileInfo(strExe).fileName() != QFileInfo(QCoreApplication::applicationFilePath()).fileName())
            left.append({strName, {entry->pw_uid, entry->pw_gid}});
    }
    ::endpwent();
    for (const auto &user : left) {
        EndEveryProcessOf(user.second.first, user.second.second);
        RunTool(QStringLiteral("userdel"), {user.first});
    }
}

// Makes the test's own user; false and why when it cannot be made.
bool MakeUser(QString *pWhy)
{
    if (::geteuid() != 0) {
        *pWhy = QStringLiteral("it needs root (as in a container)");
        return false;
    }
    if (QStandardPaths::findExecutable(QStringLiteral("useradd")).isEmpty()
        || QStandardPaths::findExecutable(QStringLiteral("userdel")).isEmpty()) {
        *pWhy = QStringLiteral("useradd or userdel is not installed");
        return false;
    }
    RemoveLeftUsers();
    const QString strName = kUserPrefix + QString::number(QCoreApplication::applicationPid());
    QString strOutput;
    // The user database may be locked for a moment by another run's change.
    QElapsedTimer waited;
    waited.start();
    bool bMade = false;
    while (!(bMade = RunTool(QStringLiteral("useradd"),
                             {QStringLiteral("--system"), QStringLiteral("--no-create-home"), QStringLiteral("--home-dir"),
                              QStringLiteral("/nonexistent"), QStringLiteral("--shell"), QStringLiteral("/usr/sbin/nologin"),
                              QStringLiteral("--user-group"), strName},
                             &strOutput))
           && waited.elapsed() < kWaitMs && strOutput.contains(QLatin1String("lock")))
        QTest::qWait(200);
    const passwd *entry = bMade ? ::getpwnam(qPrintable(strName)) : nullptr;
    if (!entry) {
        *pWhy = QStringLiteral("useradd did not make the user: ") + strOutput;
        return false;
    }
    s_strUser = strName;
    s_user = entry->pw_uid;
    s_group = entry->pw_gid;
    return true;
}

void RemoveUser()
{
    if (s_strUser.isEmpty())
        return;
    EndEveryProcessOf(s_user, s_group);
    RunTool(QStringLiteral("userdel"), {s_strUser});
    s_strUser.clear();
    s_user = uid_t(-1);
}

// In a child started as the user: ends with the test, however the test
// ends (a crash or a time-out too), as the limit's room is the test's.
void EndsWithTheTest()
{
    ::prctl(PR_SET_PDEATHSIG, SIGKILL);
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
        EndsWithTheTest();
    });
    client.start(QStringLiteral("dbus-send"),
                 {QStringLiteral("--session"), QStringLiteral("--print-reply"), QStringLiteral("--reply-timeout=%1").arg(WorkWaitMs()),
                  QStringLiteral("--dest=LumoServerN.Application"), QStringLiteral("/LumoServerN/Application"),
                  QStringLiteral("LumoServerN.IApplication.") + strMethod, QStringLiteral("string:") + strPath});
    if (!client.waitForFinished(WorkWaitMs() + kWaitMs / 4))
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

// The program and its libraries copied into `folder`, which every user may
// enter (the build's folder may lie in a home that only its owner enters);
// false and why when they could not be.
bool CopyProgram(const QString &folder, QString *pWhy)
{
    const QDir build(QFileInfo(Program(QStringLiteral("LumoServerN"))).absolutePath());
    const QStringList names = build.entryList({QStringLiteral("LumoServerN"), QStringLiteral("lib*.so")}, QDir::Files);
    if (!names.contains(QStringLiteral("LumoServerN"))) {
        *pWhy = QStringLiteral("the program is not in ") + build.absolutePath();
        return false;
    }
    for (const QString &name : names) {
        const QString to = QDir(folder).filePath(name);
        if (!QFile::copy(build.filePath(name), to)
            || !QFile::setPermissions(to, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner | QFile::ReadGroup
                                              | QFile::ExeGroup | QFile::ReadOther | QFile::ExeOther)) {
            *pWhy = QStringLiteral("%1 could not be copied into %2").arg(name, folder);
            return false;
        }
    }
    return QFile::setPermissions(folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner | QFile::ReadGroup
                                             | QFile::ExeGroup | QFile::ReadOther | QFile::ExeOther);
}

// Whether the user reaches the file with the access asked.
bool UserReaches(const QString &path, int mode)
{
    const QByteArray file = QFile::encodeName(path);
    return AsTheUser([&file, mode] { return ::access(file.constData(), mode) == 0; });
}

} // namespace

// The program serving on its bus with a display, under a small limit of
// processes and threads (a container's limit of processes; `ulimit -u`
// for an ordinary user):
// the bus's thread and a call's work come before the windows' threads, so
// a call that shows no window is served while any room for them is left,
// and the log names the limit that was hit. The start kept up to four
// painting threads first and then found no thread for the bus: it ended,
// serving nothing, and its log blamed the address space; with a little
// more room it said nothing of the limit, and a call that found no thread
// for its work told the user the memory was short.
class tst_ServerShortOfProcesses : public QObject {
    Q_OBJECT

    std::unique_ptr<QTemporaryDir> m_pHome;
    std::unique_ptr<QTemporaryDir> m_pProgram;
    QProcessEnvironment m_env;
    XvfbServer m_xvfb;
    QString m_strXDisplay;
    QString m_strNoX;
    QString m_strDemo;
    QString m_strConfig;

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
        QString strWhy;
        if (!MakeUser(&strWhy))
            QSKIP(qPrintable(QStringLiteral("a limit of processes holds an ordinary user, and the test runs the program "
                                            "as a user of its own, which it could not make: ")
                             + strWhy));
        m_pProgram = std::make_unique<QTemporaryDir>();
        QVERIFY(m_pProgram->isValid());
        if (!CopyProgram(m_pProgram->path(), &strWhy))
            QFAIL(qPrintable(strWhy));
        m_pHome = std::make_unique<QTemporaryDir>();
        QVERIFY(m_pHome->isValid());
        m_env = QProcessEnvironment::systemEnvironment();
        m_env.insert(QStringLiteral("HOME"), m_pHome->path());
        m_env.insert(QStringLiteral("XDG_DATA_HOME"), m_pHome->filePath(QStringLiteral("data")));
        m_env.insert(QStringLiteral("XDG_CONFIG_HOME"), m_pHome->filePath(QStringLiteral("config")));
        m_env.insert(QStringLiteral("XDG_STATE_HOME"), m_pHome->filePath(QStringLiteral("state")));
        m_env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        m_env.remove(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"));
        m_strDemo = m_pHome->filePath(QStringLiteral("demo"));
        QCOMPARE(Run(Program(QStringLiteral("lumo_demodata")), {m_strDemo, QStringLiteral("--settings")}, m_env), 0);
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
        if (QStandardPaths::findExecutable(QStringLiteral("Xvfb")).isEmpty())
            m_strNoX = QStringLiteral("Xvfb is not installed");
        else if (!m_xvfb.Start(kWaitMs, "1366x768x24"))
            m_strNoX = QString::fromStdString(m_xvfb.Error());
        else
            m_strXDisplay = QString::fromStdString(m_xvfb.Display());
        // The temporary folders lie where the system keeps them; one under a
        // folder that the user cannot enter leaves nothing to run.
        for (const QString &path : {m_pProgram->filePath(QStringLiteral("LumoServerN")), m_strDemo})
            if (!UserReaches(path, path == m_strDemo ? W_OK | X_OK : X_OK))
                QSKIP(qPrintable(QStringLiteral("the user the program runs as cannot reach %1 (a folder above it is "
                                                "closed to others: set TMPDIR to an open one)")
                                     .arg(path)));
    }

    void cleanupTestCase()
    {
        RemoveUser();
    }

    // Every room from none beside the program's own thread up to more than
    // painting needs: the program serves whenever its bus's thread starts,
    // and whatever it cannot do for want of a thread (windows, a call's
    // work) it says, naming the limit, in the log and in the call's
    // message; never "not enough memory".
    void serveUnderAProcessLimit_data()
    {
        // Offscreen, or on an X server (whose events' reader is a thread more).
        QTest::addColumn<bool>("x");
        // Processes and threads the program may have.
        QTest::addColumn<int>("room");
        QTest::addColumn<bool>("serves");
        QTest::addColumn<bool>("recalculates");
        // Whether the windows can be shown: 1 yes, 0 no, -1 either (a thread
        // of the start that comes and goes decides).
        QTest::addColumn<int>("windows");
        // Room for what serving needs at once (the caller counts too) and,
        // from there, for a painting thread and the window system's.
        const int nServing = 1 + CThreadRoom::kServingThreads;
        const int nPainting = 3 + CThreadRoom::kServingThreads + CThreadRoom::kWindowThreads;
        for (const bool x : {false, true}) {
            const char *pszWhere = x ? "X" : "offscreen";
            for (int room = 1; room <= nPainting + 4; ++room)
                QTest::addRow("%s, room %d", pszWhere, room) << x << room << (room > 1) << (room >= nServing)
                                                           << (room >= nPainting ? 1 : room >= nPainting - 1 ? -1 : 0);
            QTest::addRow("%s, room to spare", pszWhere) << x << 200 << true << true << 1;
        }
    }
    void serveUnderAProcessLimit()
    {
        QFETCH(bool, x);
        QFETCH(int, room);
        QFETCH(bool, serves);
        QFETCH(bool, recalculates);
        QFETCH(int, windows);
        if (x && m_strXDisplay.isEmpty())
            QSKIP(qPrintable(m_strNoX));
        QFile::remove(m_pHome->filePath(QStringLiteral("state/LumoServerN/LumoServerN.log")));
        QProcessEnvironment busEnv = m_env;
        if (x) {
            busEnv.remove(QStringLiteral("QT_QPA_PLATFORM"));
            busEnv.insert(QStringLiteral("DISPLAY"), m_strXDisplay);
        }
        BusSession bus(busEnv, {}, {QStringLiteral("--config-file=") + m_strConfig});
        QVERIFY(bus.IsUp());
        const auto showLogs = qScopeGuard([&] {
            if (QTest::currentTestFailed())
                std::printf("--- log ---\n%s--- bus ---\n%s\n", qPrintable(Log()), qPrintable(bus.Log()));
        });

        // Started as the bus starts it, with the limit under the user of
        // its own: nothing of that user runs but what the test starts.
        QVERIFY(EndEveryProcessOf(s_user, s_group));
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
            EndsWithTheTest();
        });
        // Whatever the row's end, nothing of the user outlives it.
        const auto ended = qScopeGuard([&server] {
            if (server.state() != QProcess::NotRunning) {
                server.kill();
                server.waitForFinished(kWaitMs);
            }
            EndEveryProcessOf(s_user, s_group);
        });
        server.start(m_pProgram->filePath(QStringLiteral("LumoServerN")), {QStringLiteral("-Embedding")});
        QVERIFY2(server.waitForStarted(kWaitMs), qPrintable(server.errorString()));
        const qint64 nPid = server.processId();
        QElapsedTimer waited;
        waited.start();
        while (server.state() != QProcess::NotRunning && ServerPid(bus) != nPid && waited.elapsed() < WorkWaitMs())
            server.waitForFinished(50);

        if (serves) {
            QCOMPARE(ServerPid(bus), nPid);
            const QString strExchange = QDir(m_strDemo).filePath(QStringLiteral("ricalcola.txt"));
            const QString strAnswer = CallAsTheUser(bus, QStringLiteral("RicalcolaElementi"), strExchange);
            if (recalculates)
                QCOMPARE(strAnswer, QStringLiteral("(1,)"));
            else
                QVERIFY2(strAnswer == QLatin1String("(1,)") || strAnswer == QLatin1String("(0,)"), qPrintable(strAnswer));
            // A call that found no thread tells the user the limit it met.
            if (strAnswer == QLatin1String("(0,)")) {
                const qsizetype told = Log().indexOf(QStringLiteral("prompt: "));
                QVERIFY2(told >= 0 && Log().indexOf(QStringLiteral("(ulimit -u %1, RLIMIT_NPROC)").arg(limit), told) > told,
                         qPrintable(Log()));
            }
        } else {
            QVERIFY(server.state() == QProcess::NotRunning || server.waitForFinished(WorkWaitMs()));
            QCOMPARE(server.exitCode(), 1);
            QVERIFY2(Log().contains(QStringLiteral("ending: no thread can start for the bus")), qPrintable(Log()));
        }
        const QString strLog = Log();
        // Whatever was not started, the log names the limit that was hit.
        const bool bNoWindows = strLog.contains(QStringLiteral("the windows cannot be shown"));
        if (windows >= 0)
            QCOMPARE(bNoWindows, windows == 0);
        if (bNoWindows)
            QVERIFY2(strLog.contains(QStringLiteral("ulimit -u %1").arg(limit)), qPrintable(strLog));
        QVERIFY2(!strLog.contains(QStringLiteral("ulimit -v")), qPrintable(strLog));
        QVERIFY2(!strLog.contains(QStringLiteral("Memoria insufficiente")) && !strLog.contains(QStringLiteral("not enough memory")),
                 qPrintable(strLog));
        QVERIFY(bus.End());
    }
};
VTEST_CLASS(tst_ServerShortOfProcesses)
#include "tst_ServerShortOfProcesses.moc"
