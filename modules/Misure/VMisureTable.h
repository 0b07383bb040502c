#pragma once
#include "misure_export.h"
#include "VMisureItem.h"

#include "VdbDoubleColumn.h"
#include "VdbListRecordset.h"
#include "VdbLongColumn.h"
#include "VdbTextColumn.h"

class VMisure;

// The measurement rows of one measurement archive (table Misure), one per
// article of a price list and price table, in the order the user gave them.
class MISURE_EXPORT VMisureTable : public VdbListRecordset<VMisureItem> {
public:
    explicit VMisureTable(VMisure *misure, VdbDatabase *database = nullptr);

    // After a new row is stored: the article's code and unit of measure are
    // taken from its price list into the row.
    void CopyRiferimenti();

    VdbLongColumn m_Id;
    VdbLongColumn m_IdComputo;
    VdbLongColumn m_InsOrder;
    VdbLongColumn m_IdArchivio;
    VdbLongColumn m_IdArticolo;
    VdbLongColumn m_IdPrezzario;
    // 1 for an ordinary row of quantities.
    VdbLongColumn m_Tipo;
    VdbLongColumn m_Flags;
    VdbTextColumn m_Codice{50};
    VdbTextColumn m_UnitaMisura{25};
    VdbTextColumn m_FormatoQuantita{50};
    VdbTextColumn m_FormatoPrezzo{50};
    VdbDoubleColumn m_Prezzo;
    VdbDoubleColumn m_Quantita;
    VdbDoubleColumn m_Importo;

protected:
    void OnItemGetData(Item_t *item) override;

private:
    VMisure *m_pMisure;
};
