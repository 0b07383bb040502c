#pragma once
#include "elenco_export.h"
#include "VdbLongColumn.h"
#include "VdbTextColumn.h"
#include "VdbTreeRecordset.h"

struct ELENCO_EXPORT VElencoAggregazioniItem {
};

// The aggregations of one price list (table ElencoAggregazioni), a tree per
// archive; articles join theirs in ElencoAggregazioniValori.
class ELENCO_EXPORT VElencoAggregazioniTable : public VdbTreeRecordset<VElencoAggregazioniItem> {
public:
    explicit VElencoAggregazioniTable(VdbDatabase *database = nullptr);

    VdbLongColumn m_Id;
    VdbLongColumn m_IdArchivio;
    VdbLongColumn m_IdParent;
    VdbLongColumn m_InsOrder;
    VdbTextColumn m_Codice{50};
    VdbTextColumn m_Aggregazione{80};
};
