/*
 * Holds one integer state and streams it as a leading byte and a 32-bit number, which is written
 * even when it is 0.
 */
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

VArchive &operator<<(VArchive &ar, const VFilterBoolSimpleData &data)
{
    ar << quint8(10);
    ar << qint32(data.m_nState);
    return ar;
}

VArchive &operator>>(VArchive &ar, VFilterBoolSimpleData &data)
{
    VFilterGet<quint8>(ar);
    // No temporary is needed: the only assignment comes after the last read.
    data.m_nState = VFilterGet<qint32>(ar);
    return ar;
}
