#pragma once
#include "vgrid_export.h"
#include "VGridDbValueColumn.h"

class VdbLongColumn;

// A whole number cell (ids, counters); shown with the display pattern when
// one is set, else as a plain number.
class VGRID_EXPORT VGridDbLongColumn : public VGridDbValueColumn {
public:
    explicit VGridDbLongColumn(VdbLongColumn &column, int kind = VGridColumn::kindNumber);

    // The value in a row's record (0 for null) and its change from outside
    // the cell (the row is then marked changed).
    long GetValue(void *record) const;
    virtual void SetValue(int row, long value);
    virtual void SetNull(int row);

protected:
    QString FormatValue(const QVariant &value, quint32 *colour) const override;
    QVariant ParseEdit(const QVariant &edit) const override;
};
