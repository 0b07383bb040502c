#pragma once
#include "vdb_export.h"
#include "VdbArchiveDef.h"
#include "VdbColumn.h"

#include "VArchive.h"

#include <QByteArray>

// A long binary column (rich texts, images, streams). Its value is not read
// with the row: moving to a row loads it unless a VdbNoLoadColumn guard is
// active on the recordset, in which case Load(1) fetches it on demand.
class VDB_EXPORT VdbLongBinaryColumn : public VdbColumn {
public:
    VdbLongBinaryColumn() : VdbColumn(adLongVarBinary) {}
    QByteArray GetValue() const { return IsNull() ? QByteArray() : m_value.toByteArray(); }
    void SetValue(const QByteArray &value) { SetVariant(QVariant(value)); }
    bool IsLoadedWithRow() const override { return false; }
    VdbLongBinaryColumn &operator=(const VdbLongBinaryColumn &other) { VdbColumn::operator=(other); return *this; }

protected:
    // A uint32 byte count, then the bytes.
    void StoreValue(VArchive &ar) const override
    {
        const QByteArray bytes = GetValue();
        if (quint64(bytes.size()) > 0xFFFFFFFFu)
            throw VArchiveException(VArchiveException::BadUse, QStringLiteral("Valore troppo grande / Value too large"));
        ar << quint32(bytes.size());
        ar.Write(bytes);
    }
    void RetrieveValue(VArchive &ar) override
    {
        quint32 size;
        ar >> size;
        SetValue(ar.ReadBytes(size));
    }
};
