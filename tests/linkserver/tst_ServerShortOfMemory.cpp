#include "vtest.h"

#include "BusSession.h"

#include "VTestAddressLimit.h"
#include "XvfbServer.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QScopeGuard>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>

#include <algorithm>
#include <cstdio>
#include <memory>

#include <csignal>

#include <sys/resource.h>

using namespace busfixture;

namespace {

QByteArray fileBytes(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The programs that the bus started and that still run or wait for their
// parent, by the bus address they were given: also one that never took its
// name (a program the bus starts is no child of the bus).
QList<qint64> ProgramsOn(const QString &strAddress)
{
    const QByteArray starter = "DBUS_STARTER_ADDRESS=" + strAddress.toUtf8();
    QList<qint64> found;
    for (const QString &strEntry : QDir(QStringLiteral("/proc")).entryList(QDir::Dirs)) {
        bool bNumber = false;
        const qint64 nPid = strEntry.toLongLong(&bNumber);
        QFile comm(QStringLiteral("/proc/%1/comm").arg(strEntry));
        QFile environ(QStringLiteral("/proc/%1/environ").arg(strEntry));
        if (!bNumber || !comm.open(QIODevice::ReadOnly) || comm.readAll().trimmed() != "LumoServerN"
            || !environ.open(QIODevice::ReadOnly))
            continue;
        if (environ.readAll().split('\0').contains(starter))
            found << nPid;
    }
    return found;
}

} // namespace

// The program started by its bus under a limit on its address space, as
// `ulimit -v` before `dbus-run-session` sets it, asked by the add-in to show
// the assign-data dialog on the demo's model: it shows it and works, or it
// ends with a line in the log that says why; it never hangs and never dies
// without a word, and it ends with its bus. The dialog's painting waited for
// good for Qt's painting threads that found no room to start, and the
// program outlived its bus; memory that ran short where nothing caught it
// ended it without a line.
class tst_ServerShortOfMemory : public QObject {
    Q_OBJECT

    std::unique_ptr<QTemporaryDir> m_pHome;
    QProcessEnvironment m_env;
    QString m_strDemo;
    // A real X server for the rows that paint through it; its display, or
    // why there is none.
    XvfbServer m_xvfb;
    QString m_strXDisplay;
    QString m_strNoX;

    QString LogPath() const { return m_pHome->filePath(QStringLiteral("state/LumoServerN/LumoServerN.log")); }
    QString Log() const
    {
        QFile file(LogPath());
        return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
    }

    // Calls AssignDataToElems on a program that its bus starts under the
    // limit, on this platform; waits until the dialog has read its file,
    // then ends the bus and looks at what became of the program.
    void AssignDataUnderLimit(const QString &platform, int megabytes)
    {
        QFile::remove(LogPath());
        QProcessEnvironment env = m_env;
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), platform);
        if (platform == QLatin1String("xcb"))
            env.insert(QStringLiteral("DISPLAY"), m_strXDisplay);
        const QString strExchange = m_pHome->filePath(QStringLiteral("elementi-%1.txt").arg(megabytes));
        QFile::remove(strExchange);
        QVERIFY(QFile::copy(QDir(m_strDemo).filePath(QStringLiteral("elementi.txt")), strExchange));
        QFile::setPermissions(strExchange, QFile::ReadOwner | QFile::WriteOwner);
        const QByteArray exchangeBefore = fileBytes(strExchange);
        QVERIFY(!exchangeBefore.isEmpty());

        const rlim_t nLimit = rlim_t(megabytes) << 20;
        BusSession bus(env, [nLimit] {
            rlimit limit {};
            ::getrlimit(RLIMIT_AS, &limit);
            limit.rlim_cur = nLimit;
            ::setrlimit(RLIMIT_AS, &limit);
        });
        QVERIFY(bus.IsUp());
        const QString strAddress = bus.Environment().value(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"));
        const auto showLogs = qScopeGuard([&] {
            if (QTest::currentTestFailed())
                std::printf("--- log ---\n%s--- bus ---\n%s\n", qPrintable(Log()), qPrintable(bus.Log()));
        });
        // A program that hangs is not left behind to hold the test run.
        QList<qint64> started;
        const auto killLeftOver = qScopeGuard([&started, &strAddress] {
            for (const qint64 nStarted : started + ProgramsOn(strAddress))
                if (ProcessRunning(nStarted))
                    ::kill(pid_t(nStarted), SIGKILL);
        });
        const QString strAnswer = Call(bus, QStringLiteral("AssignDataToElems"), strExchange);
        const qint64 nPid = ServerPid(bus);
        std::printf("%s, %d MB: AssignDataToElems answered %s\n", qPrintable(platform), megabytes, qPrintable(strAnswer));
        if (strAnswer == QLatin1String("(1,)")) {
            // The dialog reads its file once the call has answered, and
            // paints as it goes; once read, the program answers again.
            const auto loaded = [&] {
                const QString strLog = Log();
                return strLog.contains(QStringLiteral("AssignDataToElems: the dialog shows"))
                    || strLog.contains(QStringLiteral("the dialog closes")) || !ProcessRunning(nPid);
            };
            QElapsedTimer loading;
            loading.start();
            while (!loaded() && loading.elapsed() < WorkWaitMs())
                QTest::qWait(50);
            QVERIFY2(loaded(), "the dialog's load did not end");
            const QString strProbe = Call(bus, QStringLiteral("RicalcolaElementi"), QString());
            QVERIFY2(strProbe == QLatin1String("(0,)") || !ProcessRunning(nPid),
                     qPrintable(QStringLiteral("the program answers no more: %1").arg(strProbe)));
        } else if (strAnswer == QLatin1String("(0,)")) {
            // A dialog refused says why.
            const QString strLog = Log();
            QVERIFY2(strLog.contains(QStringLiteral("not enough memory to show the dialog"))
                         || strLog.contains(QStringLiteral("the windows cannot be shown")),
                     "the dialog was refused without a reason");
        }
        started = ProgramsOn(strAddress);
        QVERIFY(nPid <= 0 || started.contains(nPid));
        const auto anyRunning = [&started] {
            return std::any_of(started.cbegin(), started.cend(), [](qint64 nStarted) { return ProcessRunning(nStarted); });
        };
        QElapsedTimer ended;
        ended.start();
        QVERIFY(bus.End());
        while (anyRunning() && ended.elapsed() < kWaitMs)
            QTest::qWait(20);
        const QString strLog = Log();
        QVERIFY2(!anyRunning(), "the program outlived its bus");
        std::printf("%s, %d MB: the program ended %lld ms after its bus\n", qPrintable(platform), megabytes,
                    ended.elapsed());
        // Whatever ended it, the log says so: its bus, or what it ran
        // short of, at start (a library that found no room) or later; a
        // crash is no end.
        QVERIFY2(strLog.contains(QStringLiteral("ending: ")), "the program ended without a line in its log");
        QVERIFY2(!strLog.contains(QStringLiteral("ending: signal")), "the program crashed");
        // However it ended, nobody asked for the add-in's file to change.
        QVERIFY2(fileBytes(strExchange) == exchangeBefore, "the exchange file changed");
    }

private slots:
    void initTestCase()
    {
        if (QStandardPaths::findExecutable(QStringLiteral("dbus-run-session")).isEmpty()
            || QStandardPaths::findExecutable(QStringLiteral("gdbus")).isEmpty())
            QSKIP("dbus-run-session or gdbus is not installed");
        m_pHome = std::make_unique<QTemporaryDir>();
        m_env = QProcessEnvironment::systemEnvironment();
        m_env.insert(QStringLiteral("XDG_DATA_HOME"), m_pHome->filePath(QStringLiteral("data")));
        m_env.insert(QStringLiteral("XDG_CONFIG_HOME"), m_pHome->filePath(QStringLiteral("config")));
        m_env.insert(QStringLiteral("XDG_STATE_HOME"), m_pHome->filePath(QStringLiteral("state")));
        m_env.remove(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"));
        m_strDemo = m_pHome->filePath(QStringLiteral("demo"));
        QCOMPARE(Run(Program(QStringLiteral("lumo_demodata")), {m_strDemo, QStringLiteral("--settings")}, m_env), 0);
        QCOMPARE(Run(Program(QStringLiteral("LumoServerN")), {QStringLiteral("-RegServer")}, m_env), 0);
        if (QStandardPaths::findExecutable(QStringLiteral("Xvfb")).isEmpty())
            m_strNoX = QStringLiteral("Xvfb is not installed");
        else if (!m_xvfb.Start(kWaitMs, "1366x768x24"))
            m_strNoX = QString::fromStdString(m_xvfb.Error());
        else
            m_strXDisplay = QString::fromStdString(m_xvfb.Display());
    }

    void assignDataOffscreen_data()
    {
        QTest::addColumn<int>("megabytes");
        for (const int megabytes : {120, 150, 200, 250, 350})
            QTest::addRow("ulimit -v %d MB", megabytes) << megabytes;
    }
    void assignDataOffscreen()
    {
        VTEST_SKIP_UNDER_ADDRESS_SANITIZER();
        QFETCH(int, megabytes);
        AssignDataUnderLimit(QStringLiteral("offscreen"), megabytes);
    }

    void assignDataOnAnXServer_data()
    {
        QTest::addColumn<int>("megabytes");
        for (const int megabytes : {150, 200, 250})
            QTest::addRow("ulimit -v %d MB", megabytes) << megabytes;
    }
    void assignDataOnAnXServer()
    {
        VTEST_SKIP_UNDER_ADDRESS_SANITIZER();
        if (m_strXDisplay.isEmpty())
            QSKIP(qPrintable(m_strNoX));
        QFETCH(int, megabytes);
        AssignDataUnderLimit(QStringLiteral("xcb"), megabytes);
    }
};
VTEST_CLASS(tst_ServerShortOfMemory)
#include "tst_ServerShortOfMemory.moc"
