#pragma once
#include "dedezov_export.h"

#include "VGridDbTextColumn.h"
#include "VGridDbTreeBase.h"

#include <QByteArray>

class VArchiviLeggiDefTable;
struct VArchiviTagSide_p;

// The tree of substitution texts of the laws (markers) in a grid: the text
// (the tree column) and its note, edited in place; rows are added, removed
// (a text still in use is refused by the table's delete check) and moved.
// Rows copied or dragged out carry their database and key: the TAG grid of
// the summary takes the first as the TAG's substitution, and a definitions
// grid (of this database or another) pasted into copies their texts and
// notes after the target row. Saving a row redraws the TAG grid.
class DEDEZOV_EXPORT VArchiviLeggiDefGrid : public VGridDbTreeBase {
public:
    enum { colDaSost = 101, colNote = 102 };

    explicit VArchiviLeggiDefGrid(const VArchiviTagSide_p &side);
    ~VArchiviLeggiDefGrid() override;

    // The grid redrawn after every save (the summary's TAG grid); none.
    void SetOwnerGrid(VGridCore *grid) { m_pOwnerGrid = grid; }
    // Binds the table (none: no rows) and loads its rows, with every row
    // right on. The table may be another object at every call.
    void Reload(VArchiviLeggiDefTable *table);
    VArchiviLeggiDefTable *GetTable() const { return m_pTable; }

    int RecordSave(int row, void *record) override;
    void OnRowDataSaveBegin(VGridDataObject &data) override;
    void OnRowDataSave(int row, VGridDataObject &data) override;
    void OnRowDataSaveEnd(VGridDataObject &data) override;
    int RowHasData(VGridDataObject &data) override;
    int RowDataLoad(VGridDataObject &data) override;

private:
    VArchiviLeggiDefTable *m_pTable = nullptr;
    VGridDbTextColumn m_daSost, m_note;
    VGridCore *m_pOwnerGrid = nullptr;
    QByteArray m_drag;
    bool m_laws;
};

using VArchiviMarcatoriDefGrid = VArchiviLeggiDefGrid;
