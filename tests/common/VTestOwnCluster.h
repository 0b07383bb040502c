#pragma once
#include <QString>

// A PostgreSQL cluster of one test's own (tools/pgcluster.sh in a new
// temporary folder, on a Unix socket there), for what the server of the
// test run must never meet: taken down and started again, or frozen with
// SIGSTOP, while other tests use their own. Its superuser's password goes
// into the test keyring, as the run's server's does.
class VTestOwnCluster {
public:
    // Starts the cluster; IsRunning() and Why() tell whether it did.
    VTestOwnCluster();
    // Thaws it if frozen, stops it and deletes its folder.
    ~VTestOwnCluster();
    VTestOwnCluster(const VTestOwnCluster &) = delete;
    VTestOwnCluster &operator=(const VTestOwnCluster &) = delete;

    bool IsRunning() const { return !m_dir.isEmpty(); }
    const QString &Why() const { return m_why; }
    // The connection text of a database for the superuser, without the
    // password (the keyring has it).
    QString Connection(const QString &database) const;
    // Puts the superuser's password into the test keyring installed now.
    void StorePassword() const;
    // The superuser's password, for a process of the test's own with a
    // keyring of its own.
    const QString &Password() const { return m_password; }

    // The server stopped at once (pg_ctl stop -m immediate) and started
    // again; every process of the server stopped (SIGSTOP) and let go on.
    // False with Why() when the script failed.
    bool Down() { return run(QStringLiteral("down")); }
    bool Up() { return run(QStringLiteral("up")); }
    bool Freeze();
    bool Thaw();
    bool IsFrozen() const { return m_frozen; }
    // Runs a command of the script on the cluster (down, up, freeze, thaw)
    // and nothing else: safe from another thread, as a watch that thaws a
    // server whose test is stuck waiting for it; false with the reason.
    bool RunScript(const QString &command, QString *why = nullptr) const;

private:
    bool run(const QString &command) { return RunScript(command, &m_why); }

    QString m_script;
    QString m_dir;
    QString m_password;
    QString m_why;
    bool m_frozen = false;
};
