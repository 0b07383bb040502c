#pragma once
#include "VManutenzioneUTDettagliTable.h"

// The requirements of the unit nodes (ManutUTRequisiti).
class VManutenzioneUTRequisitiTable : public VManutenzioneUTDettagliTable {
public:
    explicit VManutenzioneUTRequisitiTable(VdbDatabase *database = nullptr)
        : VManutenzioneUTDettagliTable(database, "ManutUTRequisiti", "Requisito", "Classe") {}
};
