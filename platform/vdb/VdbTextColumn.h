#pragma once
#include "vdb_export.h"
#include "VdbArchiveDef.h"
#include "VdbColumn.h"

#include "VArchive.h"

// A text column, with a maximum length (in UTF-16 units) or without one.
class VDB_EXPORT VdbTextColumn : public VdbColumn {
public:
    explicit VdbTextColumn(int maxLength = 0, int type = adVarWChar) : VdbColumn(type), m_nMaxLength(maxLength) {}
    QString GetValue() const { return IsNull() ? QString() : m_value.toString(); }
    // Throws VdbException, naming the column and its limit, for a text
    // longer than the maximum length or one that is no well-formed UTF-16:
    // cut, it would lose its end silently (or half a character), and two
    // long texts would come out the same.
    void SetValue(const QString &value)
    {
        CheckValue(value);
        SetVariant(QVariant(value));
    }
    int GetMaxLength() const { return m_nMaxLength; }
    operator QString() const { return GetValue(); }
    VdbTextColumn &operator=(const QString &value) { SetValue(value); return *this; }
    VdbTextColumn &operator=(const VdbTextColumn &other) { VdbColumn::operator=(other); return *this; }

private:
    void CheckValue(const QString &value) const;

    int m_nMaxLength;

protected:
    // A string (length prefix, Windows-1252 bytes); a stored text longer
    // than the column is refused as SetValue refuses it.
    void StoreValue(VArchive &ar) const override { ar << GetValue(); }
    void RetrieveValue(VArchive &ar) override { SetValue(ar.ReadString()); }
};
