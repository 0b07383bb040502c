#pragma once
#include "dedezov_export.h"
#include "VArchiviReferenceGrid.h"
#include "VIVATable.h"

#include "VGridDbDoubleColumn.h"
#include "VGridDbRtfColumn.h"
#include "VGridDbTextColumn.h"

// The VAT rates as a grid: code, description (rich text) and rate in
// percent, edited straight in the table; the column layout is kept under
// "VIVAGrid".
class DEDEZOV_EXPORT VIVAGrid : public VArchiviReferenceGrid<VIVAItem_t> {
public:
    enum { colCodice = 1, colDescrizione = 2, colAliquota = 3 };
    explicit VIVAGrid(VIVATable &table);
    ~VIVAGrid() override;
    // Binds the table (opened by the caller) and shows its rows.
    void Load();

private:
    VIVATable &m_table;
    VGridDbTextColumn m_codice;
    VGridDbRtfColumn m_descrizione;
    VGridDbDoubleColumn m_aliquota;
};
