/*
 * Compares a row's value with the chosen one, and streams the criteria as a leading byte, the
 * applied flag and, only when that flag is set, the value.
 */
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
    // A result of 0 means that no comparison was made; 1 means that match holds the answer.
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

VArchive &operator<<(VArchive &ar, const VFilterBoolData &data)
{
    ar << quint8(10);
    ar << qint32(data.m_bApplied);
    if (data.m_bApplied)
        ar << qint32(data.m_nValue);
    return ar;
}

VArchive &operator>>(VArchive &ar, VFilterBoolData &data)
{
    VFilterGet<quint8>(ar);
    // Filled apart from data, so that a throw half way changes nothing. With the flag 0 no value
    // follows in the stream and the value becomes 0.
    VFilterBoolData read;
    read.m_bApplied = VFilterGet<qint32>(ar);
    if (read.m_bApplied)
        read.m_nValue = VFilterGet<qint32>(ar);
    data = read;
    return ar;
}
