#include "VFilterNumberRangeData.h"
#include "VFilterFormats_p.h"
#include "VFilterRange_p.h"

VFilterNumberRangeData::VFilterNumberRangeData() = default;
VFilterNumberRangeData::~VFilterNumberRangeData() = default;

void VFilterNumberRangeData::Reset()
{
    *this = VFilterNumberRangeData();
}

int VFilterNumberRangeData::IsApplied() const
{
    return m_bApplied;
}

int VFilterNumberRangeData::Select(int &match, double value, int null) const
{
    if (!Takes(match))
        return 0;
    match = VFilterRangeTest(value, null, m_dFrom, m_bFromAbsent, m_dTo, m_bToAbsent, m_bRange, VFilterNumberEqual);
    return 1;
}
