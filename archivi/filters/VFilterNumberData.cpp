#include "VFilterNumberData.h"
#include "VFilterFormats_p.h"

VFilterNumberData::VFilterNumberData() = default;
VFilterNumberData::~VFilterNumberData() = default;

void VFilterNumberData::Reset()
{
    *this = VFilterNumberData();
}

int VFilterNumberData::IsApplied() const
{
    return m_bApplied;
}

int VFilterNumberData::Select(int &match, double value, int null) const
{
    if (!Takes(match))
        return 0;
    if (m_bNoValue)
        match = null ? 1 : 0;
    else
        match = VFilterNumberEqual(value, m_dValue) ? 1 : 0;
    return 1;
}
