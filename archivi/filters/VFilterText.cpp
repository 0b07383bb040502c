#include "VFilterText.h"
#include "VFilterStrings_p.h"

VFilterText::VFilterText() = default;
VFilterText::~VFilterText() = default;

VFilterItemData *VFilterText::NewFilterData()
{
    return new VFilterTextData;
}

void VFilterText::CommitText(const QString &text)
{
    VFilterTextData *data = GetFilterData();
    data->SetText(text);
    data->SetApplied(1);
}

void VFilterText::GetTooltip(QString &buffer)
{
    const VFilterTextData *data = GetFilterData();
    if (!data->IsApplied() || !GetRootItem())
        return;
    VFilterItem::GetTooltip(buffer);
    if (data->GetText().isEmpty()) {
        buffer += s_lpszNull();
        return;
    }
    buffer += u'"' + data->GetText() + u'"';
    if (data->GetCase())
        buffer += VFilterString(15418);
}
