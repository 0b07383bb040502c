#pragma once
#include "vfc_export.h"
#include "VSinkServer.h"

// A listener of one or more notification servers.
class VFC_EXPORT VSinkClient {
public:
    VSinkClient();
    virtual ~VSinkClient();
    VSinkClient(const VSinkClient &) = delete;
    VSinkClient &operator=(const VSinkClient &) = delete;

    virtual void OnSinkUpdate(VSinkServer *server, const VSinkHint &hint) = 0;

    // Leaves the servers it listens to and joins server (none when null).
    void SinkSetServer(VSinkServer *server);
    // The first server it listens to, null when none (or when it died).
    VSinkServer *SinkGetServer() const { return m_servers.value(0, nullptr); }
    const QList<VSinkServer *> &SinkServers() const { return m_servers; }

private:
    friend class VSinkServer;
    QList<VSinkServer *> m_servers;
};
