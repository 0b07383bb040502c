#include "VFilterBoolData.h"

VFilterBoolData::VFilterBoolData() = default;
VFilterBoolData::~VFilterBoolData() = default;

void VFilterBoolData::Reset()
{
    *this = VFilterBoolData();
}

int VFilterBoolData::IsApplied() const
{
    return m_bApplied;
}

int VFilterBoolData::Select(int &match, int value) const
{
    if (!Takes(match))
        return 0;
    match = value == m_nValue ? 1 : 0;
    return 1;
}
