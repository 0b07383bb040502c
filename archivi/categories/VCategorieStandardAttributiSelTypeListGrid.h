#pragma once
#include "dedezov_export.h"
#include "VCategorieStandardAttributiTable.h"

#include "VGridCore.h"

#include <QList>

// The choices of a list attribute in the data-type dialog: one row per
// choice (id, code, text, value), rows added and removed anywhere. A row
// is edited in a copy; leaving it with the id of another choice is refused
// with its message and the row stays in edit.
class DEDEZOV_EXPORT VCategorieStandardAttributiSelTypeListGrid : public VGridCore {
public:
    using Item = VCategorieStandardAttributiTable::DataExtraListItem;
    enum ColumnId { ColId = 100, ColCodice = 101, ColTesto = 102, ColValore = 103 };

    // The choices are the caller's (not owned).
    explicit VCategorieStandardAttributiSelTypeListGrid(QList<Item> &items);
    ~VCategorieStandardAttributiSelTypeListGrid() override;

    // Rows follow the choices again (after the caller changed them).
    void Reload();

    int RowAdd(int row, int count, int flags) override;
    int RowRemove(int first, int count, int redraw) override;
    void *RecordLoad(int row) override;
    int RecordSave(int row, void *record) override;
    void RecordDestroy(int row, void *record) override;
    void DataExchange(VGridData &data) override;

private:
    QList<Item> &m_items;
};
