/*
 * Tests rows against a whole-number range and streams it, leaving the comparison and the stream
 * layout to the VFilterRange functions.
 */
#include "VFilterNumberLongRangeData.h"
#include "VdbLongColumn.h"
#include "VFilterRange_p.h"

VFilterNumberLongRangeData::VFilterNumberLongRangeData() = default;
VFilterNumberLongRangeData::~VFilterNumberLongRangeData() = default;

// Back to the defaults: both bounds open, range mode off, not applied.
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
    // A declined row returns 0 before the range is tested.
    if (!Takes(match))
        return 0;
    match = VFilterRangeTest(*this, value, null);
    return 1;
}

int VFilterNumberLongRangeData::Select(int &match, VdbLongColumn &column) const
{
    column.Load(1);
    return Select(match, qint32(column.GetValue()), column.IsNull() ? 1 : 0);
}

VArchive &operator<<(VArchive &ar, const VFilterNumberLongRangeData &data)
{
    // Writing and reading are a pair and must agree on the layout.
    VFilterRangeWrite(ar, data);
    return ar;
}

VArchive &operator>>(VArchive &ar, VFilterNumberLongRangeData &data)
{
    VFilterRangeRead(ar, data);
    return ar;
}
