#pragma once
#include <vdb/VdbListRecordset.h>
#include <vdb/VdbLongColumn.h>

struct VSicurezzaFasiZoneItem {
};

// The zones each phase concerns (SicurezzaFasiZone).
class VSicurezzaFasiZoneTable : public VdbListRecordset<VSicurezzaFasiZoneItem> {
public:
    explicit VSicurezzaFasiZoneTable(VdbDatabase *database = nullptr);

    // The rows of one phase (0: of every phase of the archive).
    int Open(long idArchivio, long idFase);
    using VdbRecordset::Open;

    // Whether the opened rows hold the zone.
    bool ExistZona(long idZona) const;

    VdbLongColumn m_Id;
    VdbLongColumn m_IdArchivio;
    VdbLongColumn m_IdFase;
    VdbLongColumn m_IdZona;
};
