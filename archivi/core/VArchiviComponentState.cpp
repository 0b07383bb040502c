/*
 * Sends component changes to the clients and fills the components on import; a stream that is used
 * but not read leaves them unchanged.
 */
#include "VArchiviComponentState.h"
#include "VArchivi.h"

void VArchiviComponentState::Advise(VArchivi *archive, int code)
{
    VArchivi::ComponentChange change{archive, code};
    m_sink.SinkAdvise(VSinkServer::ItemEdit, code, &change);
}

void VArchiviComponentState::Import(VArchive &archive, int type, int useStream, int readStream, int replace)
{
    if (!useStream) {
        m_components.RemoveAll();
        m_components.LoadAllComponent(type);
    } else if (readStream) {
        m_components.Import(archive, replace);
    }
}
