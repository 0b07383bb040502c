#include "VFilterBool.h"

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
