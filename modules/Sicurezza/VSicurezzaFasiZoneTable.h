#pragma once
#include "sicurezza_export.h"
#include "VdbListRecordset.h"
#include "VdbLongColumn.h"

struct VSicurezzaFasiZoneItem {
};

// The zones each phase concerns (SicurezzaFasiZone).
class SICUREZZA_EXPORT VSicurezzaFasiZoneTable : public VdbListRecordset<VSicurezzaFasiZoneItem> {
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
