#pragma once
#include "VdbArchiveDef.h"
#include "VdbColumn.h"

// A 32-bit integer column (ids, counters, orders). A null value reads as 0.
class VdbLongColumn : public VdbColumn {
public:
    VdbLongColumn() : VdbColumn(adInteger) {}
    long GetValue() const { return IsNull() ? long(0) : long(m_value.toLongLong()); }
    void SetValue(long value) { SetVariant(QVariant(qlonglong(value))); }
    operator long() const { return GetValue(); }
    VdbLongColumn &operator=(long value) { SetValue(value); return *this; }
    VdbLongColumn &operator=(const VdbLongColumn &other) { VdbColumn::operator=(other); return *this; }
};
