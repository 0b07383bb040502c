#include "VGridDbLongColumn.h"
#include "VGridDbBase.h"
#include "VGridNumberText_p.h"

#include "VdbLongColumn.h"
#include "VNumber.h"

VGridDbLongColumn::VGridDbLongColumn(VdbLongColumn &column, int kind)
    : VGridDbValueColumn(&column, kind)
{
}

long VGridDbLongColumn::GetValue(void *record) const
{
    const QVariant v = GetRecordValue(record);
    return v.isNull() ? 0 : long(v.toLongLong());
}

void VGridDbLongColumn::SetValue(int row, long value)
{
    if (void *record = m_pGrid ? m_pGrid->RecordFetch(row) : nullptr) {
        SetRecordValue(record, qlonglong(value));
        m_pGrid->RecordSetModified(row);
    }
}

void VGridDbLongColumn::SetNull(int row)
{
    if (void *record = m_pGrid ? m_pGrid->RecordFetch(row) : nullptr) {
        SetRecordValue(record, QVariant());
        m_pGrid->RecordSetModified(row);
    }
}

QString VGridDbLongColumn::FormatValue(const QVariant &value, quint32 *colour) const
{
    const QString pattern = GetPattern();
    if (pattern.isEmpty())
        return VNumberLong(long(value.toLongLong()));
    return VGridNumberText_p::Format(value.toDouble(), pattern, colour);
}

QVariant VGridDbLongColumn::ParseEdit(const QVariant &edit) const
{
    long v = 0;
    if (!VNumberLong(edit.toString().trimmed(), v))
        VGridData::ThrowError(VNumberMessage(QStringLiteral("0")));
    return qlonglong(v);
}
