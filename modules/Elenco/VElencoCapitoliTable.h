#pragma once
#include "elenco_export.h"
#include "VdbLongBinaryColumn.h"
#include "VdbLongColumn.h"
#include "VdbTextColumn.h"
#include "VdbTreeRecordset.h"

struct ELENCO_EXPORT VElencoCapitoliItem {
};

// The chapters of one price list (table ElencoCapitoli), a tree per archive;
// articles name theirs in Elenco.IdCapitolo.
class ELENCO_EXPORT VElencoCapitoliTable : public VdbTreeRecordset<VElencoCapitoliItem> {
public:
    explicit VElencoCapitoliTable(VdbDatabase *database = nullptr);

    // Loads the rich-text description of the current row.
    void GetText();

    VdbLongColumn m_Id;
    VdbLongColumn m_IdArchivio;
    VdbLongColumn m_IdParent;
    VdbLongColumn m_InsOrder;
    VdbTextColumn m_Codice{50};
    VdbLongBinaryColumn m_Descrizione;
    VdbTextColumn m_DescrizioneView{250};
};
