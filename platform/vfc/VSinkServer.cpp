#include "VSinkServer.h"
#include "VSinkClient.h"

VSinkServer::VSinkServer()
    : m_alive(std::make_shared<bool>(true))
{
}

VSinkServer::~VSinkServer()
{
    *m_alive = false;
    for (VSinkClient *c : std::as_const(m_clients))
        c->m_servers.removeAll(this);
}

void VSinkServer::SinkAddClient(VSinkClient *client)
{
    if (!client || m_clients.contains(client))
        return;
    m_clients.append(client);
    client->m_servers.append(this);
}

void VSinkServer::SinkRemoveClient(VSinkClient *client)
{
    if (!client || !m_clients.removeAll(client))
        return;
    client->m_servers.removeAll(this);
}

void VSinkServer::SinkAdvise(qintptr code, VSinkClient *sender)
{
    VSinkHint hint;
    hint.Code = code;
    advise(hint, sender);
}

void VSinkServer::SinkAdvise(int event, qint64 id, const void *data, VSinkClient *sender)
{
    VSinkHint hint;
    hint.Event = event;
    hint.Code = event;
    hint.Id = id;
    hint.Data = data;
    advise(hint, sender);
}

void VSinkServer::advise(const VSinkHint &hint, VSinkClient *sender)
{
    // Work on a copy and ask again before each call: a client may leave or be
    // destroyed by an earlier one's reaction, and the server may die too.
    const std::shared_ptr<bool> alive = m_alive;
    const QList<VSinkClient *> clients = m_clients;
    for (VSinkClient *c : clients) {
        if (!*alive)
            return;
        if (c != sender && m_clients.contains(c))
            c->OnSinkUpdate(this, hint);
    }
}
