#include "VFilterNumberLongData.h"
#include "VdbLongColumn.h"
#include "VFilterStream_p.h"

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

int VFilterNumberLongData::Select(int &match, VdbLongColumn &column) const
{
    column.Load(1);
    return Select(match, qint32(column.GetValue()), column.IsNull() ? 1 : 0);
}

VFilterArchive &operator<<(VFilterArchive &ar, const VFilterNumberLongData &data)
{
    VFilterWriteByte(ar, 10);
    VFilterWriteInt(ar, data.m_bApplied);
    if (data.m_bApplied) {
        VFilterWriteInt(ar, data.m_bNoValue);
        if (!data.m_bNoValue)
            VFilterWriteInt(ar, data.m_nValue);
    }
    return ar;
}

VFilterArchive &operator>>(VFilterArchive &ar, VFilterNumberLongData &data)
{
    VFilterReadByte(ar);
    VFilterNumberLongData read;
    read.m_bApplied = VFilterReadInt(ar);
    if (read.m_bApplied) {
        read.m_bNoValue = VFilterReadInt(ar);
        if (!read.m_bNoValue)
            read.m_nValue = VFilterReadInt(ar);
    }
    data = read;
    return ar;
}
