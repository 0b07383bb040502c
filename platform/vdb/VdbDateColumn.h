#pragma once
#include "VdbArchiveDef.h"
#include "VdbColumn.h"
#include "VdbEngine_p.h"

#include <QDateTime>

// A date and time column, stored as "YYYY-MM-DD HH:MM:SS" in local time.
class VdbDateColumn : public VdbColumn {
public:
    VdbDateColumn() : VdbColumn(adDate) {}
    QDateTime GetValue() const { return IsNull() ? QDateTime() : vdb_p::dateFromStorage(m_value); }
    void SetValue(const QDateTime &value) { SetVariant(value.isValid() ? QVariant(value) : QVariant()); }
    VdbDateColumn &operator=(const QDateTime &value) { SetValue(value); return *this; }
    VdbDateColumn &operator=(const VdbDateColumn &other) { VdbColumn::operator=(other); return *this; }
};
