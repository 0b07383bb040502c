#pragma once
#include "vgrid_export.h"
#include "VGridDbValueColumn.h"

class VdbTextColumn;

// A text cell; an edit longer than the recordset column's size is cut.
class VGRID_EXPORT VGridDbTextColumn : public VGridDbValueColumn {
public:
    explicit VGridDbTextColumn(VdbTextColumn &column);
    // Unbound until Bind names a text column.
    VGridDbTextColumn();
    void Bind(VdbColumn *column) override;

protected:
    QVariant ParseEdit(const QVariant &edit) const override;

private:
    int m_maxLength = 0;
};
