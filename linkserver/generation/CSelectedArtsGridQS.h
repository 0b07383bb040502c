#pragma once
#include "lumolink_export.h"
#include "CSelectedArtsGrid.h"

#include <climits>

// The price-list articles of the type chosen in the quick-set dialog: the
// assign-data dialog's article grid, read only (no editing, no drop, paste,
// removal or menu), without the amount column.
class LUMOLINK_EXPORT CSelectedArtsGridQS : public CSelectedArtsGrid {
public:
    explicit CSelectedArtsGridQS(CAssignDataSite *site);
    ~CSelectedArtsGridQS() override;

    // The types-grid row whose type the grid shows (the site answers with
    // its record); rows only for a type.
    void SetTypesRow(int row);
    int GetTypesRow() const { return m_row; }

    int OnEditCell(int row, int col) override;
    int RowRemove(int first, int count, int redraw) override;
    void OnRowTrackMenuLoad(QList<int> &commands, int row) override;
    int RowHasData(VGridDataObject &data) override;
    int RowDataLoad(VGridDataObject &data) override;

private:
    int m_row = INT_MAX;
};
