#pragma once
// The server of one job database, stopped and started again for the tests
// of a server that goes away.
#include "VTestServer.h"

#include <QDebug>
#include <QString>

namespace fixture {

// Stops the server of one database for this process: no new connection is
// taken and every open one ends, as a fast shutdown ends it (the server's
// other databases, which other test classes use, stay up).
class StoppableServer {
public:
    explicit StoppableServer(QString database) : m_database(std::move(database)) {}
    ~StoppableServer() { Start(); }
    bool Stop()
    {
        return exec(QStringLiteral("ALTER DATABASE \"%1\" ALLOW_CONNECTIONS false").arg(m_database))
            && exec(QStringLiteral("SELECT pg_terminate_backend(pid, 10000) FROM pg_stat_activity WHERE datname='%1'")
                        .arg(m_database));
    }
    bool Start() { return exec(QStringLiteral("ALTER DATABASE \"%1\" ALLOW_CONNECTIONS true").arg(m_database)); }
    // Rows of a table of one archive, read past this process's connections.
    qlonglong Rows(const QString &table, long archive)
    {
        return VTestServer::Instance()
            .Query(m_database, QStringLiteral("SELECT count(*) FROM %1 WHERE idarchivio=%2").arg(table.toLower()).arg(archive))
            .toLongLong();
    }

private:
    bool exec(const QString &sql)
    {
        QString error;
        const bool ok = VTestServer::Instance().Exec(QStringLiteral("postgres"), sql, &error);
        if (!ok)
            qWarning().noquote() << sql << error;
        return ok;
    }
    QString m_database;
};

} // namespace fixture
