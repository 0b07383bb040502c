/*
 * A nullable double on top of the variant kept by the column base: values enter through
 * SetVariant, and both the conversion and the archive output read them through GetValue.
 */
#pragma once
#include "vdb_export.h"
#include "VdbArchiveDef.h"
#include "VdbColumn.h"

#include "VArchive.h"

// A floating-point column. A null value reads as 0.
class VDB_EXPORT VdbDoubleColumn : public VdbColumn {
public:
    VdbDoubleColumn() : VdbColumn(adDouble) {}
    double GetValue() const { return IsNull() ? double(0) : m_value.toDouble(); }
    void SetValue(double value) { SetVariant(QVariant(value)); }
    operator double() const { return GetValue(); }
    VdbDoubleColumn &operator=(double value) { SetValue(value); return *this; }
    // Goes to the base assignment, because a detour through GetValue would turn null into 0.
    VdbDoubleColumn &operator=(const VdbDoubleColumn &other) { VdbColumn::operator=(other); return *this; }

protected:
    // An 8-byte IEEE double.
    void StoreValue(VArchive &ar) const override { ar << GetValue(); }
    void RetrieveValue(VArchive &ar) override { RetrieveAs<double>(ar, *this); }
};
