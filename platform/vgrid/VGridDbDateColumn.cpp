/*
 * Shows a date by a pattern and reads it back by the same one. Formatting, editing and parsing all
 * go through Pattern(), so text the editor starts from is in the form that ParseEdit expects.
 */
#include "VGridDbDateColumn.h"

#include "VdbDateColumn.h"
#include "VDate.h"

VGridDbDateColumn::VGridDbDateColumn(VdbDateColumn &column, const QString &pattern)
    : VGridDbValueColumn(&column, VGridColumn::kindDate)
{
    SetPattern(pattern);
}

QString VGridDbDateColumn::Pattern() const
{
    const QString p = GetPattern();
    return p.isEmpty() ? VDateShort() : p;
}

namespace {
QDateTime toDate(const QVariant &v)
{
    // A value may come as a date or as text; text is tried in the stored form first, then as ISO.
    if (v.typeId() == QMetaType::QDateTime)
        return v.toDateTime();
    // Stored as "YYYY-MM-DD HH:MM:SS" local time.
    QDateTime d = QDateTime::fromString(v.toString(), QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    if (!d.isValid())
        d = QDateTime::fromString(v.toString(), Qt::ISODate);
    return d;
}
} // namespace

QString VGridDbDateColumn::FormatValue(const QVariant &value, quint32 *) const
{
    return VDate(toDate(value), Pattern());
}

QVariant VGridDbDateColumn::EditValue(const QVariant &value) const
{
    return VDate(toDate(value), Pattern());
}

QVariant VGridDbDateColumn::ParseEdit(const QVariant &edit) const
{
    if (edit.typeId() == QMetaType::QDateTime)
        return edit;
    QDateTime d;
    // Text that does not fit the pattern throws, so no value is returned for it.
    if (!VDate(edit.toString(), Pattern(), d))
        VGridData::ThrowError(VDateMessage(Pattern()));
    return d;
}
