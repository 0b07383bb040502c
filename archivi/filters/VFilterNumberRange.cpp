#include "VFilterNumberRange.h"
#include "VFilterRange_p.h"

VFilterNumberRange::VFilterNumberRange() = default;
VFilterNumberRange::~VFilterNumberRange() = default;

VFilterItemData *VFilterNumberRange::NewFilterData()
{
    return new VFilterNumberRangeData;
}

bool VFilterNumberRange::CommitFrom(int entry, const QString &text)
{
    return VFilterRangeCommit(*GetFilterData(), true, entry, text);
}

bool VFilterNumberRange::CommitTo(int entry, const QString &text)
{
    return VFilterRangeCommit(*GetFilterData(), false, entry, text);
}

void VFilterNumberRange::GetTooltip(QString &buffer)
{
    const auto *data = GetFilterData();
    if (!data->m_bApplied || !GetRootItem())
        return;
    VFilterItem::GetTooltip(buffer);
    buffer += VFilterRangeTooltip(*data);
}
