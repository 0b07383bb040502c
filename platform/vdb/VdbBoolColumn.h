#pragma once
#include "vdb_export.h"
#include "VdbArchiveDef.h"
#include "VdbColumn.h"

#include "VArchive.h"

// A boolean column stored as 0 and 1; any non-zero value reads as true.
class VDB_EXPORT VdbBoolColumn : public VdbColumn {
public:
    VdbBoolColumn() : VdbColumn(adBoolean) {}
    bool GetValue() const { return !IsNull() && m_value.toLongLong() != 0; }
    void SetValue(bool value) { SetVariant(QVariant(value ? 1 : 0)); }
    operator bool() const { return GetValue(); }
    VdbBoolColumn &operator=(bool value) { SetValue(value); return *this; }
    VdbBoolColumn &operator=(const VdbBoolColumn &other) { VdbColumn::operator=(other); return *this; }

protected:
    // A BOOL (int32); any non-zero value reads as true.
    void StoreValue(VArchive &ar) const override { ar << GetValue(); }
    void RetrieveValue(VArchive &ar) override { RetrieveAs<bool>(ar, *this); }
};
