#include "VFilterText.h"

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
