#pragma once
#include "dedezov_export.h"
#include "VArchiviComponents.h"

#include "VSinkServer.h"

class VArchive;
class VArchivi;
class VSinkClient;
class VdbDatabase;

// The components of an archive (kept by the main archive of a chain) and the
// notification server that tells its clients when they change.
class DEDEZOV_EXPORT VArchiviComponentState {
public:
    VArchiviComponents &Get() { return m_components; }
    // Component 0 (the archive itself) is always there.
    bool Is(int code) { return code == 0 || m_components.IsComponent(code); }
    void Load(VdbDatabase *database, long id) { m_components.Load(database, id); }
    void Save(VdbDatabase *database, long id) { m_components.Save(database, id); }
    void Change(int code) { m_components.Change(code); }
    // Tells the clients that a component of the archive changed (the hint's
    // data is a VArchivi::ComponentChange).
    void Advise(VArchivi *archive, int code);
    // The components carried by an archive export, or all of the kind's when
    // the stream carries none.
    void Import(VArchive &archive, int type, int useStream, int readStream, int replace);
    void Export(VArchive &archive) { m_components.Export(archive); }

    void AddSink(VSinkClient *client) { m_sink.SinkAddClient(client); }
    void RemoveSink(VSinkClient *client) { m_sink.SinkRemoveClient(client); }
    bool IsSink(const VSinkServer *server) const { return server == &m_sink; }

private:
    VArchiviComponents m_components;
    VSinkServer m_sink;
};
