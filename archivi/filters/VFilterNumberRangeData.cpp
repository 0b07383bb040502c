/*
 * Tests rows against a range of doubles and streams it; the column overload ends in the plain
 * Select, so both follow the same rules.
 */
#include "VFilterNumberRangeData.h"
#include "VdbDoubleColumn.h"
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
    // The null state goes along with the value, since the test needs both to decide a row.
    match = VFilterRangeTest(*this, value, null);
    return 1;
}

int VFilterNumberRangeData::Select(int &match, VdbDoubleColumn &column) const
{
    // Load comes before the value and the null state are read, so that they belong to the current
    // row.
    column.Load(1);
    return Select(match, column.GetValue(), column.IsNull() ? 1 : 0);
}

VArchive &operator<<(VArchive &ar, const VFilterNumberRangeData &data)
{
    VFilterRangeWrite(ar, data);
    return ar;
}

VArchive &operator>>(VArchive &ar, VFilterNumberRangeData &data)
{
    VFilterRangeRead(ar, data);
    return ar;
}
