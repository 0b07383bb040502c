#pragma once
#include "VdbArchiveDef.h"
#include "VdbColumn.h"

#include <QUuid>

// A GUID column, kept as text "{XXXXXXXX-XXXX-XXXX-XXXX-XXXXXXXXXXXX}" in upper case.
class VdbGUIDColumn : public VdbColumn {
public:
    VdbGUIDColumn() : VdbColumn(adGUID) {}
    QUuid GetValue() const { return IsNull() ? QUuid() : QUuid::fromString(m_value.toString()); }
    QString GetText() const { return IsNull() ? QString() : m_value.toString(); }
    void SetValue(const QUuid &value) { SetVariant(value.isNull() ? QVariant() : QVariant(value.toString(QUuid::WithBraces).toUpper())); }
    // Gives the column a new unique value.
    void SetNewValue() { SetValue(QUuid::createUuid()); }
    VdbGUIDColumn &operator=(const VdbGUIDColumn &other) { VdbColumn::operator=(other); return *this; }
};
