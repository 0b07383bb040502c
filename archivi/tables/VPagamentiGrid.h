#pragma once
#include "dedezov_export.h"
#include "VArchiviReferenceGrid.h"
#include "VPagamentiTable.h"

#include "VGridDbRtfColumn.h"
#include "VGridDbTextColumn.h"

// The payment terms as a grid: name and description (rich text), edited
// straight in the table; the column layout is kept under "VPagamentiGrid".
class DEDEZOV_EXPORT VPagamentiGrid : public VArchiviReferenceGrid<VPagamentiItem_t> {
public:
    enum { colNome = 1, colDescrizione = 2 };
    explicit VPagamentiGrid(VPagamentiTable &table);
    ~VPagamentiGrid() override;
    void Load();

private:
    VPagamentiTable &m_table;
    VGridDbTextColumn m_nome;
    VGridDbRtfColumn m_descrizione;
};
