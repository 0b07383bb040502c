/*
 * Gives out connection texts for SQLite or the PostgreSQL server, as one process-wide flag says,
 * so the flag must be set before a test asks for a database.
 */
#include "VTestEngine.h"
#include "VTestServer.h"

#include <QTemporaryDir>

namespace {
bool s_server = false;
}

bool VTestEngine::IsServer()
{
    return s_server;
}

void VTestEngine::SetServer(bool server)
{
    s_server = server;
}

QString VTestEngine::NewDatabase(const QTemporaryDir &dir, const QString &file)
{
    // Nothing is created on either branch.
    if (!s_server)
        return dir.filePath(file);
    VTestServer &server = VTestServer::Instance();
    return server.Connection(server.NewDatabaseName());
}

QString VTestEngine::Scratch()
{
    if (!s_server)
        return QStringLiteral(":memory:");
    VTestServer &server = VTestServer::Instance();
    return server.Connection(server.CreateDatabase());
}
