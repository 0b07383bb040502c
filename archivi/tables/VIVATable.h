#pragma once
#include "dedezov_export.h"
#include "VArchiviReferenceListTable.h"

#include "VdbDoubleColumn.h"

// The list item of a VAT rate: its code.
struct DEDEZOV_EXPORT VIVAItem_t {
    QString m_strCodice;
};

// The VAT rates of a job database (table Iva), in list order. A rate that
// measurements or site documents use cannot be deleted.
class DEDEZOV_EXPORT VIVATable : public VArchiviReferenceListTable<VIVAItem_t> {
public:
    explicit VIVATable(VdbDatabase *database = nullptr);

    // Export and import rows: Id, Codice, Descrizione, Aliquota.
    void OnExport(VArchive &ar, Item_t *item, void *context) override;
    void OnImport(unsigned version, VArchive &ar, VdbTableMaps *maps) override;
    // Refuses a code another rate has and a rate outside 0..100.
    long Update() override;

    VdbTextColumn m_Codice{25};
    VdbDoubleColumn m_Aliquota;
};
