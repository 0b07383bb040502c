#include "VFilterNumberLongData.h"

VFilterNumberLongData::VFilterNumberLongData() = default;
VFilterNumberLongData::~VFilterNumberLongData() = default;

void VFilterNumberLongData::Reset()
{
    *this = VFilterNumberLongData();
}

int VFilterNumberLongData::IsApplied() const
{
    return m_bApplied;
}

int VFilterNumberLongData::Select(int &match, qint32 value, int null) const
{
    if (!Takes(match))
        return 0;
    if (m_bNoValue)
        match = null ? 1 : 0;
    else
        match = value == m_nValue ? 1 : 0;
    return 1;
}
