/*
 * Drives tools/pgcluster.sh through bash to give one test a server of its own. The constructor
 * starts the cluster and reads its folder from the script's output. That folder, m_dir, is the
 * state the rest depends on: while it is empty, commands return false and the destructor does
 * nothing. It is also the argument that tells the script which cluster to act on, and the host in
 * the connection text.
 */
#include "VTestOwnCluster.h"
#include "VTestSecretStore.h"

#include "VdbConnectionString.h"
#include "VdbCredentials.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>

namespace {

constexpr int kScriptMs = 120000; // initdb and a start on a loaded machine

} // namespace

VTestOwnCluster::VTestOwnCluster()
{
    const QString source = qEnvironmentVariable("LUMO_SOURCE_DIR");
    if (source.isEmpty()) {
        m_why = QStringLiteral("LUMO_SOURCE_DIR is not set: no tools/pgcluster.sh to start a cluster with");
        return;
    }
    m_script = QDir(source).filePath(QStringLiteral("tools/pgcluster.sh"));
    QProcess start;
    // A folder the server's own user reaches when the tests run as root.
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("TMPDIR"), QDir::rootPath() + QStringLiteral("tmp"));
    start.setProcessEnvironment(env);
    // A test that crashes or is killed leaves no server behind.
    start.start(QStringLiteral("bash"), {m_script, QStringLiteral("start"), QStringLiteral("--while"),
                                         QString::number(QCoreApplication::applicationPid())});
    // waitForFinished() is false both when bash could not be started and when the time ran out, so
    // the process may still be running here; hence the kill and second wait below.
    if (!start.waitForFinished(kScriptMs) || start.exitStatus() != QProcess::NormalExit || start.exitCode() != 0) {
        m_why = QStringLiteral("tools/pgcluster.sh start failed: ") + QString::fromLocal8Bit(start.readAllStandardError());
        start.kill();
        start.waitForFinished();
        return;
    }
    const QString out = QString::fromLocal8Bit(start.readAllStandardOutput());
    // Takes what stands between the single quotes: LUMO_PG_DIR='/tmp/abc' gives /tmp/abc.
    const QRegularExpressionMatch dir = QRegularExpression(QStringLiteral("LUMO_PG_DIR='([^']+)'")).match(out);
    if (!dir.hasMatch()) {
        m_why = QStringLiteral("tools/pgcluster.sh start said: ") + out;
        return;
    }
    // Set only once the script has succeeded and named the folder, because IsRunning() is nothing
    // more than a test of this string.
    m_dir = dir.captured(1);
    QFile password(QDir(m_dir).filePath(QStringLiteral("password")));
    if (password.open(QIODevice::ReadOnly))
        m_password = QString::fromUtf8(password.readAll()).trimmed();
}

VTestOwnCluster::~VTestOwnCluster()
{
    if (m_dir.isEmpty())
        return;
    // Processes held by SIGSTOP do not act on an ordinary request to shut down, so they must go on
    // before the script stops the server.
    if (m_frozen)
        Thaw();
    QProcess stop;
    stop.start(QStringLiteral("bash"), {m_script, QStringLiteral("stop"), m_dir});
    stop.waitForFinished(kScriptMs);
}

QString VTestOwnCluster::Connection(const QString &database) const
{
    VdbConnectionString cs;
    cs.SetValue(QStringLiteral("Provider"), QString::fromLatin1(VdbConnectionString::s_lpszServerProvider));
    // A host that is a folder makes the PostgreSQL client use the Unix socket in it; the port is
    // then part of the socket file's name.
    cs.SetDataSource(m_dir);
    cs.SetValue(QStringLiteral("Port"), QStringLiteral("5432"));
    cs.SetInitialCatalog(database);
    cs.SetValue(QStringLiteral("User ID"), QStringLiteral("lumo"));
    return cs.GetText();
}

void VTestOwnCluster::StorePassword() const
{
    if (VTestSecretStore::Current())
        VdbCredentials::Store(VdbConnectionString(Connection(QStringLiteral("postgres"))), m_password);
}

bool VTestOwnCluster::Freeze()
{
    m_frozen = run(QStringLiteral("freeze"));
    return m_frozen;
}

bool VTestOwnCluster::Thaw()
{
    const bool thawed = run(QStringLiteral("thaw"));
    // A failed thaw leaves the flag set, so the destructor tries again.
    if (thawed)
        m_frozen = false;
    return thawed;
}

bool VTestOwnCluster::RunScript(const QString &command, QString *why) const
{
    // Leaves `why` alone, so that after a failed start Why() still gives the constructor's reason.
    if (m_dir.isEmpty())
        return false;
    QProcess script;
    script.start(QStringLiteral("bash"), {m_script, command, m_dir});
    if (!script.waitForFinished(kScriptMs) || script.exitStatus() != QProcess::NormalExit || script.exitCode() != 0) {
        if (why)
            *why = QStringLiteral("tools/pgcluster.sh %1 failed: %2").arg(command, QString::fromLocal8Bit(script.readAllStandardError()));
        return false;
    }
    return true;
}
