/*
 * Binds the shared detail table to ManutUTAnomalie: Anomalia goes into m_Testo1 and Effetto into
 * m_Testo2, with loading left to the base.
 */
#pragma once
#include "manutenzione_export.h"
#include "VManutenzioneUTDettagliTable.h"

// The anomalies of the unit nodes (ManutUTAnomalie).
class MANUTENZIONE_EXPORT VManutenzioneUTAnomalieTable : public VManutenzioneUTDettagliTable {
public:
    explicit VManutenzioneUTAnomalieTable(VdbDatabase *database = nullptr)
        : VManutenzioneUTDettagliTable(database, "ManutUTAnomalie", "Anomalia", "Effetto") {}
};
