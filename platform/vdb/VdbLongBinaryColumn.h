#pragma once
#include "VdbArchiveDef.h"
#include "VdbColumn.h"

#include <QByteArray>

// A long binary column (rich texts, images, streams). Its value is not read
// with the row: moving to a row loads it unless a VdbNoLoadColumn guard is
// active on the recordset, in which case Load(1) fetches it on demand.
class VdbLongBinaryColumn : public VdbColumn {
public:
    VdbLongBinaryColumn() : VdbColumn(adLongVarBinary) {}
    QByteArray GetValue() const { return IsNull() ? QByteArray() : m_value.toByteArray(); }
    void SetValue(const QByteArray &value) { SetVariant(QVariant(value)); }
    bool IsLoadedWithRow() const override { return false; }
    VdbLongBinaryColumn &operator=(const VdbLongBinaryColumn &other) { VdbColumn::operator=(other); return *this; }
};
