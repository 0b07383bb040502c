/*
 * Connects whole-number range criteria with three nodes: the range box and the two bounds. The
 * class keeps the node handles and hands them, with the criteria, to the VFilterRange functions,
 * which do the work of creating, loading and editing.
 */
#include "VFilterNumberLongRange.h"
#include "VFilterControlFactory.h"
#include "VFilterRange_p.h"

VFilterNumberLongRange::VFilterNumberLongRange() = default;
VFilterNumberLongRange::~VFilterNumberLongRange() = default;

VFilterItemData *VFilterNumberLongRange::NewFilterData()
{
    return new VFilterNumberLongRangeData;
}

bool VFilterNumberLongRange::CommitFrom(int entry, const QString &text)
{
    // The flag names the bound: true for the lower one here, false for the upper one in CommitTo.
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
    // The base class adds its part first, then the range text is appended.
    VFilterItem::GetTooltip(buffer);
    buffer += VFilterRangeTooltip(*data);
}

QObject *VFilterNumberLongRange::CreateControl()
{
    return VFilterCreateControl(*this, VFilterControlKind::NumberLongRange);
}

void VFilterNumberLongRange::OnCreate()
{
    // The handles go in the order range, from, to, and the other calls below keep that order.
    VFilterRangeCreate(*this, *GetFilterData(), VFilterRangeNodes{m_hRange, m_hFrom, m_hTo});
}

void VFilterNumberLongRange::LoadData()
{
    VFilterRangeLoad(*this, *GetFilterData(), VFilterRangeNodes{m_hRange, m_hFrom, m_hTo});
}

int VFilterNumberLongRange::OnEditChanged(VFilterNode node)
{
    return VFilterRangeEdit(*this, *GetFilterData(), node, VFilterRangeNodes{m_hRange, m_hFrom, m_hTo});
}

int VFilterNumberLongRange::OnButtonChanged(VFilterNode node)
{
    return VFilterRangeButton(*this, *GetFilterData(), node, VFilterRangeNodes{m_hRange, m_hFrom, m_hTo});
}
