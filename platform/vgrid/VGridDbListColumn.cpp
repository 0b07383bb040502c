#include "VGridDbListColumn.h"
#include "VGridCore.h"

#include "VdbColumn.h"

VGridDbListColumn::VGridDbListColumn(VdbColumn &column)
    : VGridDbValueColumn(&column, VGridColumn::kindList)
{
}

namespace {
bool sameValue(const QVariant &a, const QVariant &b)
{
    return a.toString() == b.toString();
}
} // namespace

QString VGridDbListColumn::FormatValue(const QVariant &value, quint32 *) const
{
    for (const auto &c : m_choices)
        if (sameValue(c.first, value))
            return c.second;
    return value.toString();
}

QVariant VGridDbListColumn::EditValue(const QVariant &value) const
{
    return value;
}

QVariant VGridDbListColumn::ParseEdit(const QVariant &edit) const
{
    // The editor hands the value of a choice, or its text.
    for (const auto &c : m_choices)
        if (sameValue(c.first, edit) || c.second == edit.toString())
            return c.first;
    VGridData::ThrowError(VGridCore::Resource().LoadString(105).arg(edit.toString()));
}
