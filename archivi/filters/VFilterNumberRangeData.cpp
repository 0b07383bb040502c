#include "VFilterNumberRangeData.h"
#include "VdbDoubleColumn.h"
#include "VFilterStream_p.h"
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

int VFilterNumberRangeData::Select(int &match, VdbDoubleColumn &column) const
{
    column.Load(1);
    return Select(match, column.GetValue(), column.IsNull() ? 1 : 0);
}

VFilterArchive &operator<<(VFilterArchive &ar, const VFilterNumberRangeData &data)
{
    VFilterWriteByte(ar, 10);
    VFilterWriteInt(ar, data.m_bApplied);
    if (data.m_bApplied) {
        VFilterWriteInt(ar, data.m_bRange);
        VFilterWriteInt(ar, data.m_bFromAbsent);
        if (!data.m_bFromAbsent)
            VFilterWriteDouble(ar, data.m_dFrom);
        VFilterWriteInt(ar, data.m_bToAbsent);
        if (!data.m_bToAbsent)
            VFilterWriteDouble(ar, data.m_dTo);
    }
    return ar;
}

VFilterArchive &operator>>(VFilterArchive &ar, VFilterNumberRangeData &data)
{
    VFilterReadByte(ar);
    VFilterNumberRangeData read;
    read.m_bRange = data.m_bRange;  // kept when the stream holds no criteria
    read.m_bApplied = VFilterReadInt(ar);
    if (read.m_bApplied) {
        read.m_bRange = VFilterReadInt(ar);
        read.m_bFromAbsent = VFilterReadInt(ar);
        if (!read.m_bFromAbsent)
            read.m_dFrom = VFilterReadDouble(ar);
        read.m_bToAbsent = VFilterReadInt(ar);
        if (!read.m_bToAbsent)
            read.m_dTo = VFilterReadDouble(ar);
    }
    data = read;
    return ar;
}
