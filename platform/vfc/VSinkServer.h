#pragma once
#include "vfc_export.h"
#include <QList>
#include <QtGlobal>
#include <memory>

class VSinkClient;

// What a notification carries: a plain code (0 asks every client to reload)
// or an item event for one record.
struct VFC_EXPORT VSinkHint {
    int Event = 0;               // one of VSinkServer::Event, 0 for a plain code
    qintptr Code = 0;            // the plain code; the event number for an item event
    qint64 Id = 0;               // the record of an item event
    const void *Data = nullptr;  // the recordset or view that caused it
    bool IsItemEvent() const { return Event != 0; }
};

// A notification server: windows that show one table join it as clients and
// are told of every change another window made. Either side may be destroyed
// first; each unlinks itself from the other, so a client that outlives its
// server simply hears nothing more.
class VFC_EXPORT VSinkServer {
public:
    enum Event {
        ItemRemove = 1,     // sent before the record is deleted
        ItemAdd = 2,
        ItemEdit = 3,
        ItemReparent = 4,
        ItemRemoveEnd = 5,  // a removal has ended
        ItemDeleteAll = 6,
        ItemRequery = 7,
        ItemReload = 8,
    };

    VSinkServer();
    virtual ~VSinkServer();
    VSinkServer(const VSinkServer &) = delete;
    VSinkServer &operator=(const VSinkServer &) = delete;

    void SinkAddClient(VSinkClient *client);
    void SinkRemoveClient(VSinkClient *client);
    bool SinkHasClient(const VSinkClient *client) const { return m_clients.contains(client); }
    qsizetype SinkClientCount() const { return m_clients.size(); }

    // Tells every client but sender. Clients may join, leave or be destroyed
    // (even the server itself) while the notice goes round.
    void SinkAdvise(qintptr code, VSinkClient *sender = nullptr);
    void SinkAdvise(int event, qint64 id, const void *data = nullptr, VSinkClient *sender = nullptr);

    void SinkAdviseItemRemove(qint64 id, const void *data = nullptr, VSinkClient *sender = nullptr)
    { SinkAdvise(ItemRemove, id, data, sender); }
    void SinkAdviseItemAdd(qint64 id, const void *data = nullptr, VSinkClient *sender = nullptr)
    { SinkAdvise(ItemAdd, id, data, sender); }
    void SinkAdviseItemEdit(qint64 id, const void *data = nullptr, VSinkClient *sender = nullptr)
    { SinkAdvise(ItemEdit, id, data, sender); }
    void SinkAdviseItemReparent(qint64 id, const void *data = nullptr, VSinkClient *sender = nullptr)
    { SinkAdvise(ItemReparent, id, data, sender); }
    void SinkAdviseItemRemoveEnd(const void *data = nullptr, VSinkClient *sender = nullptr)
    { SinkAdvise(ItemRemoveEnd, 0, data, sender); }

private:
    friend class VSinkClient;
    void advise(const VSinkHint &hint, VSinkClient *sender);

    QList<VSinkClient *> m_clients;
    std::shared_ptr<bool> m_alive;
};
