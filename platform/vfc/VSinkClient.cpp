/*
 * Ties a client to its servers and unties it on destruction, through the servers' own calls.
 */
#include "VSinkClient.h"

VSinkClient::VSinkClient() = default;

VSinkClient::~VSinkClient()
{
    // The loop walks a copy, so that a change to m_servers by SinkRemoveClient cannot disturb it.
    const QList<VSinkServer *> servers = m_servers;
    for (VSinkServer *s : servers)
        s->SinkRemoveClient(this);
}

void VSinkClient::SinkSetServer(VSinkServer *server)
{
    const QList<VSinkServer *> servers = m_servers;
    for (VSinkServer *s : servers)
        if (s != server)
            s->SinkRemoveClient(this);
    if (server)
        server->SinkAddClient(this);
}
