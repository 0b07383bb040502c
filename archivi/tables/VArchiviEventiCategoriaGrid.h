#pragma once
#include "dedezov_export.h"
#include "VArchiviEventiCategoriaTable.h"
#include "VArchiviReferenceGrid.h"

#include "VGridDbTextColumn.h"

// The event categories as a one-column grid of names, edited straight in
// the table. The categories have no change server of their own: two
// windows on them meet through the one given (SetChangeServer).
class DEDEZOV_EXPORT VArchiviEventiCategoriaGrid : public VArchiviReferenceGrid<VArchiviEventiCategoriaItem_t> {
public:
    enum { colNome = 1 };
    explicit VArchiviEventiCategoriaGrid(VArchiviEventiCategoriaTable &table);
    ~VArchiviEventiCategoriaGrid() override;
    void Load();

private:
    VArchiviEventiCategoriaTable &m_table;
    VGridDbTextColumn m_nome;
};
