/*
 * Connects range criteria on doubles with the range box and the two bound combos. A committed
 * bound goes through OnEditChanged, a click through OnButtonChanged, and both receive the node
 * concerned together with the three handles, so that it can be told which one changed.
 */
#include "VFilterNumberRange.h"
#include "VFilterControlFactory.h"
#include "VFilterRange_p.h"

VFilterNumberRange::VFilterNumberRange() = default;
VFilterNumberRange::~VFilterNumberRange() = default;

VFilterItemData *VFilterNumberRange::NewFilterData()
{
    return new VFilterNumberRangeData;
}

bool VFilterNumberRange::CommitFrom(int entry, const QString &text)
{
    // True selects the from bound, false the to bound; the result tells whether the text was
    // taken.
    return VFilterRangeCommit(*GetFilterData(), true, entry, text);
}

bool VFilterNumberRange::CommitTo(int entry, const QString &text)
{
    return VFilterRangeCommit(*GetFilterData(), false, entry, text);
}

void VFilterNumberRange::GetTooltip(QString &buffer)
{
    const auto *data = GetFilterData();
    // Both an applied filter and an existing top node are needed before the buffer is touched.
    if (!data->m_bApplied || !GetRootItem())
        return;
    VFilterItem::GetTooltip(buffer);
    buffer += VFilterRangeTooltip(*data);
}

QObject *VFilterNumberRange::CreateControl()
{
    return VFilterCreateControl(*this, VFilterControlKind::NumberRange);
}

void VFilterNumberRange::OnCreate()
{
    VFilterRangeCreate(*this, *GetFilterData(), VFilterRangeNodes{m_hRange, m_hFrom, m_hTo});
}

void VFilterNumberRange::LoadData()
{
    VFilterRangeLoad(*this, *GetFilterData(), VFilterRangeNodes{m_hRange, m_hFrom, m_hTo});
}

int VFilterNumberRange::OnEditChanged(VFilterNode node)
{
    return VFilterRangeEdit(*this, *GetFilterData(), node, VFilterRangeNodes{m_hRange, m_hFrom, m_hTo});
}

int VFilterNumberRange::OnButtonChanged(VFilterNode node)
{
    return VFilterRangeButton(*this, *GetFilterData(), node, VFilterRangeNodes{m_hRange, m_hFrom, m_hTo});
}
