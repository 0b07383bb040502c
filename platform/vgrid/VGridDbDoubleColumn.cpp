/*
 * Shows a decimal number by its pattern and reads the edited text back by the same pattern, so the
 * text the editor starts from and the text it returns follow one format.
 */
#include "VGridDbDoubleColumn.h"
#include "VGridNumberText_p.h"

#include "VdbDoubleColumn.h"
#include "VNumber.h"

VGridDbDoubleColumn::VGridDbDoubleColumn(VdbDoubleColumn &column, const QString &pattern)
    : VGridDbValueColumn(&column, VGridColumn::kindNumber)
{
    SetPattern(pattern);
}

QString VGridDbDoubleColumn::FormatValue(const QVariant &value, quint32 *colour) const
{
    return VGridNumberText_p::Format(value.toDouble(), GetPattern(), colour);
}

QVariant VGridDbDoubleColumn::EditValue(const QVariant &value) const
{
    // The editor starts from the number as the pattern shows it, without colour.
    return VGridNumberText_p::Format(value.toDouble(), GetPattern(), nullptr);
}

QVariant VGridDbDoubleColumn::ParseEdit(const QVariant &edit) const
{
    double v = 0;
    // Text the pattern cannot read throws before v is returned, so the initial 0 is not taken as
    // input.
    if (!VNumber(edit.toString(), GetPattern(), v))
        VGridData::ThrowError(VNumberMessage(GetPattern()));
    return v;
}
