#pragma once
#include "vgrid_export.h"
#include "VGridDbValueColumn.h"

class VdbDoubleColumn;

// A decimal number cell shown and read with its display pattern (an
// archive's format of amounts, quantities, percentages ...).
class VGRID_EXPORT VGridDbDoubleColumn : public VGridDbValueColumn {
public:
    explicit VGridDbDoubleColumn(VdbDoubleColumn &column, const QString &pattern = QString());

protected:
    QString FormatValue(const QVariant &value, quint32 *colour) const override;
    QVariant EditValue(const QVariant &value) const override;
    QVariant ParseEdit(const QVariant &edit) const override;
};
