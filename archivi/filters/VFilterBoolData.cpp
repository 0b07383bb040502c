#include "VFilterBoolData.h"
#include "VdbBoolColumn.h"
#include "VFilterStream_p.h"

VFilterBoolData::VFilterBoolData() = default;
VFilterBoolData::~VFilterBoolData() = default;

void VFilterBoolData::Reset()
{
    *this = VFilterBoolData();
}

int VFilterBoolData::IsApplied() const
{
    return m_bApplied;
}

int VFilterBoolData::Select(int &match, int value) const
{
    if (!Takes(match))
        return 0;
    match = value == m_nValue ? 1 : 0;
    return 1;
}

int VFilterBoolData::Select(int &match, VdbBoolColumn &column) const
{
    column.Load(1);
    return Select(match, column.GetValue() ? 1 : 0);
}

VFilterArchive &operator<<(VFilterArchive &ar, const VFilterBoolData &data)
{
    VFilterWriteByte(ar, 10);
    VFilterWriteInt(ar, data.m_bApplied);
    if (data.m_bApplied)
        VFilterWriteInt(ar, data.m_nValue);
    return ar;
}

VFilterArchive &operator>>(VFilterArchive &ar, VFilterBoolData &data)
{
    VFilterReadByte(ar);
    VFilterBoolData read;
    read.m_bApplied = VFilterReadInt(ar);
    if (read.m_bApplied)
        read.m_nValue = VFilterReadInt(ar);
    data = read;
    return ar;
}
