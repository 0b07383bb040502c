#pragma once
// A private session bus for the tests that call the server through the
// standard client, gdbus. Every wait is bounded.
#include "VTestWorkWait.h"

#include <QElapsedTimer>
#include <QFile>
#include <QEventLoop>
#include <QProcess>
#include <QTimer>
#include <QString>
#include <QStringList>

#include <functional>

namespace busfixture {

inline const int kWaitMs = 20000;

// How long a test function may wait for work whose time follows the
// build's speed (VTestWorkWaitMs); never below kWaitMs.
inline int WorkWaitMs()
{
    return VTestWorkWaitMs(kWaitMs);
}

// The process that owns a name on the bus of env, as the bus answers it;
// 0 when none does.
inline qint64 PidOnBus(const QProcessEnvironment &env, const QString &name)
{
    QProcess client;
    client.setProcessEnvironment(env);
    client.start(QStringLiteral("gdbus"),
                 {QStringLiteral("call"), QStringLiteral("--session"), QStringLiteral("--dest"), QStringLiteral("org.freedesktop.DBus"),
                  QStringLiteral("--object-path"), QStringLiteral("/org/freedesktop/DBus"), QStringLiteral("--method"),
                  QStringLiteral("org.freedesktop.DBus.GetConnectionUnixProcessID"), name});
    if (!client.waitForFinished(kWaitMs) || client.exitStatus() != QProcess::NormalExit || client.exitCode() != 0)
        return 0;
    const QString out = QString::fromUtf8(client.readAllStandardOutput());
    const qsizetype at = out.indexOf(QLatin1String("uint32 "));
    return at < 0 ? 0 : out.mid(at + 7).section(QLatin1Char(','), 0, 0).section(QLatin1Char(')'), 0, 0).toLongLong();
}

// A session bus of its own, alive while the test holds it.
class BusSession {
public:
    // `childSetup` runs in the bus's process before it starts (a limit set
    // there holds for the programs the bus starts too); `options` go to
    // dbus-run-session (a configuration file of the test's own).
    explicit BusSession(const QProcessEnvironment &env, const std::function<void()> &childSetup = {},
                        const QStringList &options = {})
    {
        m_daemon.setProcessEnvironment(env);
        if (childSetup)
            m_daemon.setChildProcessModifier(childSetup);
        m_daemon.start(QStringLiteral("dbus-run-session"),
                       options
                           + QStringList{QStringLiteral("--"), QStringLiteral("sh"), QStringLiteral("-c"),
                                         QStringLiteral("echo \"$DBUS_SESSION_BUS_ADDRESS\"; exec cat")});
        if (!m_daemon.waitForStarted(kWaitMs))
            return;
        QElapsedTimer waited;
        waited.start();
        while (!m_daemon.canReadLine() && waited.elapsed() < kWaitMs)
            m_daemon.waitForReadyRead(kWaitMs - int(waited.elapsed()));
        m_strAddress = QString::fromUtf8(m_daemon.readLine()).trimmed();
        m_env = env;
        m_env.insert(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"), m_strAddress);
    }
    // The bus ends as End() ends it: killing dbus-run-session itself would
    // leave its dbus-daemon running, with nobody left to end it.
    ~BusSession()
    {
        if (m_daemon.state() != QProcess::NotRunning && !End()) {
            m_daemon.kill();
            m_daemon.waitForFinished(kWaitMs);
        }
    }

    bool IsUp() const { return !m_strAddress.isEmpty(); }
    // The process id of the bus's dbus-daemon, as the bus itself answers
    // it; 0 when it does not answer.
    qint64 DaemonPid() const { return PidOnBus(m_env, QStringLiteral("org.freedesktop.DBus")); }
    const QProcessEnvironment &Environment() const { return m_env; }

    // Ends the bus; its log (the served programs' output included) stays.
    bool End()
    {
        m_daemon.closeWriteChannel();
        const bool bEnded = m_daemon.waitForFinished(kWaitMs);
        m_strLog += QString::fromUtf8(m_daemon.readAllStandardError());
        return bEnded;
    }
    QString Log()
    {
        m_strLog += QString::fromUtf8(m_daemon.readAllStandardError());
        return m_strLog;
    }

private:
    QProcess m_daemon;
    QString m_strAddress;
    QString m_strLog;
    QProcessEnvironment m_env;
};

// Whether process pid runs (a zombie waiting for its parent does not).
inline bool ProcessRunning(qint64 pid)
{
    QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
    if (pid <= 0 || !stat.open(QIODevice::ReadOnly))
        return false;
    const QByteArray text = stat.readAll();
    const qsizetype close = text.lastIndexOf(')');
    return close > 0 && close + 2 < text.size() && text.at(close + 2) != 'Z';
}

// A program of the build.
inline QString Program(const QString &strName)
{
    return qEnvironmentVariable("LUMO_BINARY_DIR") + QStringLiteral("/bin/") + strName;
}

// Runs a program to its end, waiting at most nWaitMs (the test function's
// own limit unless given: the programs of the build take longer the slower
// the build and the machine); its exit code, -1 when it did not end of
// itself.
inline int Run(const QString &strProgram, const QStringList &arguments, const QProcessEnvironment &env,
               int nWaitMs = WorkWaitMs())
{
    QProcess process;
    process.setProcessEnvironment(env);
    process.start(strProgram, arguments);
    if (!process.waitForFinished(nWaitMs) || process.exitStatus() != QProcess::NormalExit) {
        process.kill();
        process.waitForFinished(kWaitMs);
        return -1;
    }
    return process.exitCode();
}

// A call that the client gives up after the test function's own limit
// (the work of a method takes longer the slower the build and the machine).
inline QStringList CallArguments(const QString &strMethod, const QString &strPath)
{
    return {QStringLiteral("call"), QStringLiteral("--session"), QStringLiteral("--timeout"), QString::number(WorkWaitMs() / 1000),
            QStringLiteral("--dest"), QStringLiteral("LumoServerN.Application"), QStringLiteral("--object-path"),
            QStringLiteral("/LumoServerN/Application"), QStringLiteral("--method"),
            QStringLiteral("LumoServerN.IApplication.") + strMethod, strPath};
}

// Output of a finished client; a D-Bus error shows as the error text.
inline QString Finish(QProcess &client)
{
    // A client that has ended already is no longer waited for; one that
    // waits is given the time to say its own time-out.
    if (client.state() != QProcess::NotRunning && !client.waitForFinished(WorkWaitMs() + kWaitMs / 4))
        return QStringLiteral("client did not finish");
    if (client.exitStatus() != QProcess::NormalExit || client.exitCode() != 0)
        return QStringLiteral("error: ") + QString::fromUtf8(client.readAllStandardError()).trimmed();
    return QString::fromUtf8(client.readAllStandardOutput()).trimmed();
}

inline QString Call(const BusSession &bus, const QString &strMethod, const QString &strPath)
{
    QProcess client;
    client.setProcessEnvironment(bus.Environment());
    client.start(QStringLiteral("gdbus"), CallArguments(strMethod, strPath));
    return Finish(client);
}

// The process that serves the program's name on the bus; 0 when none does.
inline qint64 ServerPid(const BusSession &bus)
{
    return PidOnBus(bus.Environment(), QStringLiteral("LumoServerN.Application"));
}

// A call that this process answers: its event loop runs while the client
// waits for the reply.
inline QString CallServedHere(const BusSession &bus, const QString &strMethod, const QString &strPath)
{
    QProcess client;
    client.setProcessEnvironment(bus.Environment());
    QEventLoop loop;
    QObject::connect(&client, &QProcess::finished, &loop, &QEventLoop::quit);
    QTimer::singleShot(WorkWaitMs() + kWaitMs / 4, &loop, &QEventLoop::quit);
    client.start(QStringLiteral("gdbus"), CallArguments(strMethod, strPath));
    if (client.waitForStarted(kWaitMs) && client.state() != QProcess::NotRunning)
        loop.exec();
    return Finish(client);
}

} // namespace busfixture
