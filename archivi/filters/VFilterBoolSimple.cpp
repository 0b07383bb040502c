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
