#pragma once
#include "manutenzione_export.h"
#include "VManutenzioneUTRowsTable.h"

// The technical sheets of one maintenance plan (ManutUTSchedaTecnica).
class MANUTENZIONE_EXPORT VManutenzioneUTSchedaTecnicaTable : public VManutenzioneUTRowsTable {
public:
    explicit VManutenzioneUTSchedaTecnicaTable(VdbDatabase *database = nullptr);

    // Loads the usage text of the current row.
    void GetUso() { LoadColumn(m_Uso); }

    VdbLongBinaryColumn m_Uso;
};
