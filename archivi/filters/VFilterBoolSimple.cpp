/*
 * Keeps one check box and one stored state in step: a click stores the box's state, redraws from
 * it and then reports the change, while creation only draws.
 */
#include "VFilterBoolSimple.h"

VFilterBoolSimple::VFilterBoolSimple() = default;
VFilterBoolSimple::~VFilterBoolSimple() = default;

VFilterItemData *VFilterBoolSimple::NewFilterData()
{
    return new VFilterBoolSimpleData;
}

void VFilterBoolSimple::GetTooltip(QString &buffer)
{
    if (GetFilterData()->m_nState)
        VFilterItem::GetTooltip(buffer);
}

void VFilterBoolSimple::OnCreate()
{
    LoadData();
}

void VFilterBoolSimple::LoadData()
{
    if (VFilterItemHost *view = GetView()) {
        view->SetCheck(GetRootItem(), GetFilterData()->m_nState ? 1 : 0);
        SetTreeItemColor();
    }
}

int VFilterBoolSimple::OnButtonChanged(VFilterNode node)
{
    // Without a view the state stays as it is, but the change is still reported.
    if (GetView())
        GetFilterData()->m_nState = GetView()->GetCheck(node);
    LoadData();
    OnFilterChange();
    return 1;
}
