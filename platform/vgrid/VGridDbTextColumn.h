#pragma once
#include "VGridDbValueColumn.h"

class VdbTextColumn;

// A text cell; an edit longer than the recordset column's size is cut.
class VGridDbTextColumn : public VGridDbValueColumn {
public:
    explicit VGridDbTextColumn(VdbTextColumn &column);

protected:
    QVariant ParseEdit(const QVariant &edit) const override;

private:
    int m_maxLength;
};
