#include "VFilterBool.h"
#include "VFilterStrings_p.h"

VFilterBool::VFilterBool() = default;
VFilterBool::~VFilterBool() = default;

VFilterItemData *VFilterBool::NewFilterData()
{
    return new VFilterBoolData;
}

void VFilterBool::CommitEntry(int entry)
{
    VFilterBoolData *data = GetFilterData();
    data->m_bApplied = entry != 0 ? 1 : 0;
    data->m_nValue = entry == 1 ? 1 : 0;
}

void VFilterBool::GetTooltip(QString &buffer)
{
    const VFilterBoolData *data = GetFilterData();
    if (!data->m_bApplied || !GetRootItem())
        return;
    VFilterItem::GetTooltip(buffer);
    buffer += VFilterString(data->m_nValue ? 15389 : 15390);
}
