#pragma once
#include "vgrid_export.h"
#include "VGridDbValueColumn.h"

class VdbDateColumn;

// A date (and time) cell shown and read with a date pattern ("gg/MM/aaaa"
// unless another is set).
class VGRID_EXPORT VGridDbDateColumn : public VGridDbValueColumn {
public:
    explicit VGridDbDateColumn(VdbDateColumn &column, const QString &pattern = QString());

protected:
    QString FormatValue(const QVariant &value, quint32 *colour) const override;
    QVariant EditValue(const QVariant &value) const override;
    QVariant ParseEdit(const QVariant &edit) const override;

private:
    QString Pattern() const;
};
