#include "VFilterNumberLongRangeData.h"
#include "VdbLongColumn.h"
#include "VFilterStream_p.h"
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

int VFilterNumberLongRangeData::Select(int &match, VdbLongColumn &column) const
{
    column.Load(1);
    return Select(match, qint32(column.GetValue()), column.IsNull() ? 1 : 0);
}

VFilterArchive &operator<<(VFilterArchive &ar, const VFilterNumberLongRangeData &data)
{
    VFilterWriteByte(ar, 10);
    VFilterWriteInt(ar, data.m_bApplied);
    if (data.m_bApplied) {
        VFilterWriteInt(ar, data.m_bRange);
        VFilterWriteInt(ar, data.m_bFromAbsent);
        if (!data.m_bFromAbsent)
            VFilterWriteInt(ar, data.m_nFrom);
        VFilterWriteInt(ar, data.m_bToAbsent);
        if (!data.m_bToAbsent)
            VFilterWriteInt(ar, data.m_nTo);
    }
    return ar;
}

VFilterArchive &operator>>(VFilterArchive &ar, VFilterNumberLongRangeData &data)
{
    VFilterReadByte(ar);
    VFilterNumberLongRangeData read;
    read.m_bRange = data.m_bRange;  // kept when the stream holds no criteria
    read.m_bApplied = VFilterReadInt(ar);
    if (read.m_bApplied) {
        read.m_bRange = VFilterReadInt(ar);
        read.m_bFromAbsent = VFilterReadInt(ar);
        if (!read.m_bFromAbsent)
            read.m_nFrom = VFilterReadInt(ar);
        read.m_bToAbsent = VFilterReadInt(ar);
        if (!read.m_bToAbsent)
            read.m_nTo = VFilterReadInt(ar);
    }
    data = read;
    return ar;
}
