#pragma once
#include "vdb_export.h"
#include "VdbArchiveDef.h"
#include "VdbColumn.h"
#include "VdbStorage_p.h"

#include "VArchive.h"

#include <QDateTime>

// A date and time column, stored as "YYYY-MM-DD HH:MM:SS" in local time.
class VDB_EXPORT VdbDateColumn : public VdbColumn {
public:
    VdbDateColumn() : VdbColumn(adDate) {}
    QDateTime GetValue() const { return IsNull() ? QDateTime() : vdb_p::dateFromStorage(m_value); }
    void SetValue(const QDateTime &value) { SetVariant(value.isValid() ? QVariant(value) : QVariant()); }
    VdbDateColumn &operator=(const QDateTime &value) { SetValue(value); return *this; }
    VdbDateColumn &operator=(const VdbDateColumn &other) { VdbColumn::operator=(other); return *this; }

protected:
    // An OLE date (status, days since 1899-12-30 in local time); a status
    // other than valid reads as null.
    void StoreValue(VArchive &ar) const override { ar.WriteOleDate({VArchive::OleDate::Valid, GetValue()}); }
    void RetrieveValue(VArchive &ar) override
    {
        const VArchive::OleDate d = ar.ReadOleDate();
        if (d.status == VArchive::OleDate::Valid)
            SetValue(d.value);
        else
            SetNull();
    }
};
