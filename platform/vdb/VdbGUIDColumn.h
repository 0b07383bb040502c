#pragma once
#include "vdb_export.h"
#include "VdbArchiveDef.h"
#include "VdbColumn.h"

#include "VArchive.h"

#include <QUuid>

// A GUID column, kept as text "{XXXXXXXX-XXXX-XXXX-XXXX-XXXXXXXXXXXX}" in upper case.
class VDB_EXPORT VdbGUIDColumn : public VdbColumn {
public:
    VdbGUIDColumn() : VdbColumn(adGUID) {}
    QUuid GetValue() const { return IsNull() ? QUuid() : QUuid::fromString(m_value.toString()); }
    QString GetText() const { return IsNull() ? QString() : m_value.toString(); }
    void SetValue(const QUuid &value) { SetVariant(value.isNull() ? QVariant() : QVariant(value.toString(QUuid::WithBraces).toUpper())); }
    // Gives the column a new unique value.
    void SetNewValue() { SetValue(QUuid::createUuid()); }
    VdbGUIDColumn &operator=(const VdbGUIDColumn &other) { VdbColumn::operator=(other); return *this; }

protected:
    // 16 bytes in the Windows layout: Data1 uint32, Data2 and Data3 uint16,
    // then the eight bytes of Data4.
    void StoreValue(VArchive &ar) const override
    {
        const QUuid g = GetValue();
        ar << quint32(g.data1) << quint16(g.data2) << quint16(g.data3);
        ar.Write(reinterpret_cast<const char *>(g.data4), 8);
    }
    void RetrieveValue(VArchive &ar) override
    {
        QUuid g;
        ar >> g.data1 >> g.data2 >> g.data3;
        ar.Read(g.data4, 8);
        SetValue(g);
    }
};
