#include "VFilterNumberLongRangeData.h"
#include "VFilterRange_p.h"

VFilterNumberLongRangeData::VFilterNumberLongRangeData() = default;
VFilterNumberLongRangeData::~VFilterNumberLongRangeData() = default;

void VFilterNumberLongRangeData::Reset()
{
    *this = VFilterNumberLongRangeData();
}

int VFilterNumberLongRangeData::IsApplied() const
{
    return m_bApplied;
}

int VFilterNumberLongRangeData::Select(int &match, qint32 value, int null) const
{
    if (!Takes(match))
        return 0;
    match = VFilterRangeTest(value, null, m_nFrom, m_bFromAbsent, m_nTo, m_bToAbsent, m_bRange,
                             [](qint32 a, qint32 b) { return a == b; });
    return 1;
}
