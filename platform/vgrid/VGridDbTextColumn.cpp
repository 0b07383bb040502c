#include "VGridDbTextColumn.h"

#include "VdbTextColumn.h"

VGridDbTextColumn::VGridDbTextColumn(VdbTextColumn &column)
    : VGridDbValueColumn(&column, VGridColumn::kindText)
    , m_maxLength(column.GetMaxLength())
{
}

VGridDbTextColumn::VGridDbTextColumn()
    : VGridDbValueColumn(nullptr, VGridColumn::kindText)
{
}

void VGridDbTextColumn::Bind(VdbColumn *column)
{
    auto *text = dynamic_cast<VdbTextColumn *>(column);
    VGridDbValueColumn::Bind(text);
    m_maxLength = text ? text->GetMaxLength() : 0;
}

QVariant VGridDbTextColumn::ParseEdit(const QVariant &edit) const
{
    QString t = edit.toString();
    if (m_maxLength > 0 && t.size() > m_maxLength)
        t.truncate(m_maxLength);
    return t;
}
