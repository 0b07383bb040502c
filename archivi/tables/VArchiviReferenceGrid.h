#pragma once
#include "VGridDbList.h"
#include "VSinkServer.h"
#include "VdbRecordset.h"

// The grid of a small reference table (VAT rates, payment terms, event
// categories): the list grid over the table, joined to the table's change
// server, so that what it stores is announced to the other windows and what
// they store shows here. A row being typed into here is never overwritten:
// the reload waits for it.
template <typename T>
class VArchiviReferenceGrid : public VGridDbList<T> {
public:
    // Announces and listens on the server (null leaves it).
    void SetChangeServer(VSinkServer *server)
    {
        this->SetSinkServer(server);
        this->SinkSetServer(server);
    }
    // Rows read again from the database, unless one holds unsaved typing.
    void ReloadRows()
    {
        VdbRecordset *rs = this->GetRecordset();
        if (!rs || !rs->IsOpen())
            return;
        const int focus = this->GetFocusRow();
        if (focus > 0 && this->RowGetState(focus, VGridCore::stateModified))
            return;
        rs->ResyncAll();
        this->SetRecordset(rs, this->m_loadAttributes);
    }
    void OnSinkUpdate(VSinkServer *, const VSinkHint &hint) override
    {
        // Its own announcements tell it nothing new.
        if (hint.IsItemEvent() && hint.Data && hint.Data == this->GetRecordset())
            return;
        ReloadRows();
    }
};
