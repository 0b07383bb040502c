#include "VFilterNumberLongRange.h"
#include "VFilterRange_p.h"

VFilterNumberLongRange::VFilterNumberLongRange() = default;
VFilterNumberLongRange::~VFilterNumberLongRange() = default;

VFilterItemData *VFilterNumberLongRange::NewFilterData()
{
    return new VFilterNumberLongRangeData;
}

bool VFilterNumberLongRange::CommitFrom(int entry, const QString &text)
{
    return VFilterRangeCommit(*GetFilterData(), true, entry, text);
}

bool VFilterNumberLongRange::CommitTo(int entry, const QString &text)
{
    return VFilterRangeCommit(*GetFilterData(), false, entry, text);
}

void VFilterNumberLongRange::GetTooltip(QString &buffer)
{
    const auto *data = GetFilterData();
    if (!data->m_bApplied || !GetRootItem())
        return;
    VFilterItem::GetTooltip(buffer);
    buffer += VFilterRangeTooltip(*data);
}
