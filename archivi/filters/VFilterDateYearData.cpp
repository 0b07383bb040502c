#include "VFilterDateYearData.h"
#include "VFilterFormats_p.h"

VFilterDateYearData::VFilterDateYearData() = default;
VFilterDateYearData::~VFilterDateYearData() = default;

int VFilterDateYearData::Select(int &match, qint64 value, int null) const
{
    const qint32 year = (null || value == 0) ? 0 : VFilterTimeToDate(value).date().year();
    return VFilterTreeData::Select(match, year);
}
