#include "VFilterBoolSimpleData.h"

VFilterBoolSimpleData::VFilterBoolSimpleData() = default;
VFilterBoolSimpleData::~VFilterBoolSimpleData() = default;

void VFilterBoolSimpleData::Reset()
{
    m_nState = 0;
}

int VFilterBoolSimpleData::IsApplied() const
{
    return m_nState;
}
