/*
 * Ties a three-entry list and a check box on the top node to the applied flag and the value of the
 * criteria. A user's change goes into the criteria first; LoadData then redraws both controls from
 * them, so that list and box agree, and OnFilterChange reports the change last.
 */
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
    // Entry 2 gives applied 1 and value 0. Entry 0 clears both, so the earlier choice is lost
    // here, unlike when the box is cleared.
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

void VFilterBool::OnCreate()
{
    VFilterItemHost *view = GetView();
    if (!view)
        return;
    view->SetItemEditType(GetRootItem(), VFilterItemHost::EditComboList);
    // The list is filled before LoadData selects one of its entries by index.
    view->SetComboBoxStrings(GetRootItem(), s_lpszEmpty() + VFilterString(15388));
    LoadData();
}

void VFilterBool::LoadData()
{
    VFilterItemHost *view = GetView();
    if (!view || !GetRootItem())
        return;
    const VFilterBoolData *data = GetFilterData();
    // The inverse of CommitEntry: not applied shows entry 0 whatever value is kept, otherwise
    // value 1 shows entry 1 and value 0 shows entry 2.
    view->SetComboBoxSelect(GetRootItem(), !data->m_bApplied ? 0 : (data->m_nValue ? 1 : 2));
    view->SetCheck(GetRootItem(), data->m_bApplied ? 1 : 0);
    SetTreeItemColor();
}

int VFilterBool::OnEditChanged(VFilterNode node)
{
    if (GetView())
        CommitEntry(GetView()->GetComboBoxSelected(node));
    LoadData();
    OnFilterChange();
    return 1;
}

int VFilterBool::OnButtonChanged(VFilterNode node)
{
    // Clearing the box keeps the value: setting it again restores the choice.
    if (GetView())
        GetFilterData()->m_bApplied = GetView()->GetCheck(node);
    LoadData();
    OnFilterChange();
    return 1;
}
