/*
 * Binds the shared detail table to ManutUTRequisiti: m_Testo1 holds Requisito and m_Testo2 holds
 * Classe; opening works as in the base.
 */
#pragma once
#include "manutenzione_export.h"
#include "VManutenzioneUTDettagliTable.h"

// The requirements of the unit nodes (ManutUTRequisiti).
class MANUTENZIONE_EXPORT VManutenzioneUTRequisitiTable : public VManutenzioneUTDettagliTable {
public:
    explicit VManutenzioneUTRequisitiTable(VdbDatabase *database = nullptr)
        : VManutenzioneUTDettagliTable(database, "ManutUTRequisiti", "Requisito", "Classe") {}
};
