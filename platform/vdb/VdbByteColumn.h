/*
 * Keeps a number from 0 to 255 on top of the base column: GetValue narrows the stored variant,
 * SetValue goes through SetVariant so that the flags follow, and the stream form uses the same
 * pair.
 */
#pragma once
#include "vdb_export.h"
#include "VdbArchiveDef.h"
#include "VdbColumn.h"

#include "VArchive.h"

// An unsigned 8-bit column. A null value reads as 0.
class VDB_EXPORT VdbByteColumn : public VdbColumn {
public:
    VdbByteColumn() : VdbColumn(adUnsignedTinyInt) {}
    // Narrowing keeps the low eight bits: a stored 300 reads as 44.
    unsigned char GetValue() const { return IsNull() ? static_cast<unsigned char>(0) : static_cast<unsigned char>(m_value.toUInt()); }
    void SetValue(unsigned char value) { SetVariant(QVariant(int(value))); }
    operator unsigned char() const { return GetValue(); }
    VdbByteColumn &operator=(unsigned char value) { SetValue(value); return *this; }
    // Copies the null state too, so a null source gives null, not 0.
    VdbByteColumn &operator=(const VdbByteColumn &other) { VdbColumn::operator=(other); return *this; }

protected:
    // One byte.
    void StoreValue(VArchive &ar) const override { ar << GetValue(); }
    void RetrieveValue(VArchive &ar) override { RetrieveAs<quint8>(ar, *this); }
};
