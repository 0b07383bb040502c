#pragma once
#include <vdb/VdbListRecordset.h>
#include <vdb/VdbLongColumn.h>
#include <vdb/VdbTextColumn.h>

struct VElencoTipologieItem {
};

// The price tables of one price list besides its own (table ElencoTipologie).
class VElencoTipologieTable : public VdbListRecordset<VElencoTipologieItem> {
public:
    explicit VElencoTipologieTable(VdbDatabase *database = nullptr);

    VdbLongColumn m_Id;
    VdbLongColumn m_IdArchivio;
    VdbLongColumn m_InsOrder;
    VdbTextColumn m_Nome{80};
};
