#pragma once
#include "dedezov_export.h"
#include "VArchiviApertiSessions.h"

#include "VGridDbDateColumn.h"
#include "VGridDbList.h"
#include "VGridDbTextColumn.h"

// The grid of the who-has-it dialog: date and user of every session that
// has the archive open, and the dialog's commands (what OK, Cancel and the
// clear command do).
class DEDEZOV_EXPORT VArchiviApertiGrid : public VGridDbList<VArchiviApertiSession_t> {
public:
    enum { colData = 15004, colNome = 15005, cmdClear = 8018 };

    VArchiviApertiGrid();
    ~VArchiviApertiGrid() override;

    // Loads the sessions of archive id of the database; 0 when none could be read.
    int Load(VdbDatabase *database, long id);
    void CloseRecordset();
    // The clear command: the sessions of the archive are deleted; 1 when
    // the dialog then ends with OK (0 after a reported failure).
    int Clear();

private:
    VdbDatabase *m_database = nullptr;
    long m_id = 0;
    VArchiviApertiSessions m_sessions;
    VGridDbDateColumn m_dataCol;
    VGridDbTextColumn m_nomeCol;
};
