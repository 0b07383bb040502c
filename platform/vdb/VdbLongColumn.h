#pragma once
#include "vdb_export.h"
#include "VdbArchiveDef.h"
#include "VdbColumn.h"
#include "VdbException.h"

#include "VArchive.h"
#include <cstdint>

// A 32-bit integer column (ids, counters, orders). A null value reads as 0.
class VDB_EXPORT VdbLongColumn : public VdbColumn {
public:
    VdbLongColumn() : VdbColumn(adInteger) {}
    long GetValue() const { return IsNull() ? long(0) : long(m_value.toLongLong()); }
    void SetValue(long value) { SetVariant(QVariant(qlonglong(value))); }
    operator long() const { return GetValue(); }
    VdbLongColumn &operator=(long value) { SetValue(value); return *this; }
    VdbLongColumn &operator=(const VdbLongColumn &other) { VdbColumn::operator=(other); return *this; }

protected:
    // int32; a value outside its range is refused rather than cut.
    void StoreValue(VArchive &ar) const override
    {
        const qlonglong v = m_value.toLongLong();
        if (v < INT32_MIN || v > INT32_MAX)
            VdbThrowException(QStringLiteral("Valore fuori intervallo / Value out of range: %1").arg(v));
        ar << qint32(v);
    }
    void RetrieveValue(VArchive &ar) override { RetrieveAs<qint32>(ar, *this); }
};
