/*
 * Holds the chosen record id, tests other ids against it and streams it as one byte followed by
 * the id, in the same order both ways.
 */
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
    // When Takes declines, 0 goes back without comparing; a result of 1 means match now holds the
    // verdict.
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

VArchive &operator<<(VArchive &ar, const VFilterDBRadioData &data)
{
    ar << quint8(10);
    ar << qint32(data.m_nId);
    return ar;
}

VArchive &operator>>(VArchive &ar, VFilterDBRadioData &data)
{
    VFilterGet<quint8>(ar);
    data.m_nId = VFilterGet<qint32>(ar);
    return ar;
}
