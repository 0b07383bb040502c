#pragma once
#include "VManutenzioneUTDettagliTable.h"

// The anomalies of the unit nodes (ManutUTAnomalie).
class VManutenzioneUTAnomalieTable : public VManutenzioneUTDettagliTable {
public:
    explicit VManutenzioneUTAnomalieTable(VdbDatabase *database = nullptr)
        : VManutenzioneUTDettagliTable(database, "ManutUTAnomalie", "Anomalia", "Effetto") {}
};
