#include "VFilterDateData.h"
#include "VFilterFormats_p.h"

VFilterDateData::VFilterDateData() = default;
VFilterDateData::~VFilterDateData() = default;

void VFilterDateData::Reset()
{
    *this = VFilterDateData();
}

int VFilterDateData::IsApplied() const
{
    return m_bApplied;
}

int VFilterDateData::Select(int &match, qint64 value, int null) const
{
    if (!Takes(match))
        return 0;
    if (m_bNoValue)
        match = (null || value == 0) ? 1 : 0;
    else
        match = VFilterCompareDate(VFilterTimeToDate(value), VFilterTimeToDate(m_tDate)) == 0 ? 1 : 0;
    return 1;
}
