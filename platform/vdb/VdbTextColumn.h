#pragma once
#include "vdb_export.h"
#include "VdbArchiveDef.h"
#include "VdbColumn.h"

#include "VArchive.h"

// A text column; with a maximum length, longer texts are cut to it.
class VDB_EXPORT VdbTextColumn : public VdbColumn {
public:
    explicit VdbTextColumn(int maxLength = 0, int type = adVarWChar) : VdbColumn(type), m_nMaxLength(maxLength) {}
    QString GetValue() const { return IsNull() ? QString() : m_value.toString(); }
    void SetValue(const QString &value)
    {
        SetVariant(QVariant(m_nMaxLength > 0 && value.size() > m_nMaxLength ? value.left(m_nMaxLength) : value));
    }
    int GetMaxLength() const { return m_nMaxLength; }
    operator QString() const { return GetValue(); }
    VdbTextColumn &operator=(const QString &value) { SetValue(value); return *this; }
    VdbTextColumn &operator=(const VdbTextColumn &other) { VdbColumn::operator=(other); return *this; }

private:
    int m_nMaxLength;

protected:
    // A string (length prefix, Windows-1252 bytes); cut to the maximum length when read.
    void StoreValue(VArchive &ar) const override { ar << GetValue(); }
    void RetrieveValue(VArchive &ar) override { SetValue(ar.ReadString()); }
};
