#include "VFilterBoolSimpleData.h"
#include "VFilterStream_p.h"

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

VFilterArchive &operator<<(VFilterArchive &ar, const VFilterBoolSimpleData &data)
{
    VFilterWriteByte(ar, 10);
    VFilterWriteInt(ar, data.m_nState);
    return ar;
}

VFilterArchive &operator>>(VFilterArchive &ar, VFilterBoolSimpleData &data)
{
    VFilterReadByte(ar);
    data.m_nState = VFilterReadInt(ar);
    return ar;
}
