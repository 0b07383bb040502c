#pragma once
#include "elenco_export.h"
#include "VdbListRecordset.h"
#include "VdbLongColumn.h"
#include "VdbTextColumn.h"

struct ELENCO_EXPORT VElencoTipologieItem {
};

// The price tables of one price list besides its own (table ElencoTipologie).
class ELENCO_EXPORT VElencoTipologieTable : public VdbListRecordset<VElencoTipologieItem> {
public:
    explicit VElencoTipologieTable(VdbDatabase *database = nullptr);

    VdbLongColumn m_Id;
    VdbLongColumn m_IdArchivio;
    VdbLongColumn m_InsOrder;
    VdbTextColumn m_Nome{80};
};
