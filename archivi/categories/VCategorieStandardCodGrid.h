#pragma once
#include "dedezov_export.h"
#include "VCategorieStandardCodRowData.h"

#include "VGridCore.h"

#include <QList>

// The level grid of the renumbering dialog: one row per tree level with
// whether it is renumbered, its pattern, whether the old code follows and
// the parent's code goes in front, and a number kept with the level. A
// pattern that does not parse is refused with its message, the editor
// staying open.
class DEDEZOV_EXPORT VCategorieStandardCodGrid : public VGridCore {
public:
    enum ColumnId { ColEnabled = 99, ColLevel = 100, ColPattern = 101, ColOldCode = 102, ColParentCode = 103, ColNumber = 104 };

    // The rows are the renumbering's levels (not owned).
    explicit VCategorieStandardCodGrid(QList<VCategorieStandardCodRowData> &rows);
    ~VCategorieStandardCodGrid() override;

    void DataExchange(VGridData &data) override;

private:
    QList<VCategorieStandardCodRowData> &m_rows;
};
