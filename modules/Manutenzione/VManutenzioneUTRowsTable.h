#pragma once
#include "manutenzione_export.h"
#include "VdbLongBinaryColumn.h"
#include "VdbLongColumn.h"
#include "VdbRecordset.h"

#include <QHash>

class VProgress;

// Rows that belong one to one to a node of the unit tree (the units, the
// technical sheets), found by the node's id; each with a rich description.
class MANUTENZIONE_EXPORT VManutenzioneUTRowsTable : public VdbRecordset {
public:
    VManutenzioneUTRowsTable(VdbDatabase *database, const char *table);

    void Open(long idArchivio, VProgress *progress = nullptr);
    void Close() override;
    // Makes the row of that tree node current; 0 when none.
    int MoveIdUTTree(long idUTTree);
    // Loads the description of the current row.
    void GetDescrizione() { LoadColumn(m_Descrizione); }

    VdbLongColumn m_Id;
    VdbLongColumn m_IdArchivio;
    VdbLongColumn m_IdUTTree;
    VdbLongBinaryColumn m_Descrizione;

protected:
    // Indexes each row by its tree node as it is loaded.
    void OnNodeGetData(VdbBookmark bm) override;

private:
    using VdbRecordset::Open;
    QHash<long, long> m_byTree; // tree node id -> row id
};
