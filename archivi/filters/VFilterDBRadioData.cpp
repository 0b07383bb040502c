#include "VFilterDBRadioData.h"
#include "VdbLongColumn.h"
#include "VFilterStream_p.h"

VFilterDBRadioData::VFilterDBRadioData() = default;
VFilterDBRadioData::~VFilterDBRadioData() = default;

void VFilterDBRadioData::Reset()
{
    m_nId = 0;
}

int VFilterDBRadioData::IsApplied() const
{
    return m_nId != 0 ? 1 : 0;
}

int VFilterDBRadioData::Select(int &match, qint32 id) const
{
    if (!Takes(match))
        return 0;
    match = id == m_nId ? 1 : 0;
    return 1;
}

int VFilterDBRadioData::Select(int &match, VdbLongColumn &column) const
{
    column.Load(1);
    return Select(match, qint32(column.GetValue()));
}

VFilterArchive &operator<<(VFilterArchive &ar, const VFilterDBRadioData &data)
{
    VFilterWriteByte(ar, 10);
    VFilterWriteInt(ar, data.m_nId);
    return ar;
}

VFilterArchive &operator>>(VFilterArchive &ar, VFilterDBRadioData &data)
{
    VFilterReadByte(ar);
    data.m_nId = VFilterReadInt(ar);
    return ar;
}
