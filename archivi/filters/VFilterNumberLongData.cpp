/*
 * Tests rows against one whole number or the no-value choice, and streams that choice. Values are
 * compared exactly, with no helper as for doubles.
 */
#include "VFilterNumberLongData.h"
#include "VdbLongColumn.h"
#include "VFilterStream_p.h"

VFilterNumberLongData::VFilterNumberLongData() = default;
VFilterNumberLongData::~VFilterNumberLongData() = default;

// Back to the defaults: value 0, the no-value choice, not applied.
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
    // The column's value is brought to the 32 bits of m_nValue; Load has to come first, as both
    // value and null state are read from the column.
    return Select(match, qint32(column.GetValue()), column.IsNull() ? 1 : 0);
}

VArchive &operator<<(VArchive &ar, const VFilterNumberLongData &data)
{
    ar << quint8(10);
    ar << qint32(data.m_bApplied);
    if (data.m_bApplied) {
        ar << qint32(data.m_bNoValue);
        if (!data.m_bNoValue)
            ar << qint32(data.m_nValue);
    }
    return ar;
}

VArchive &operator>>(VArchive &ar, VFilterNumberLongData &data)
{
    VFilterGet<quint8>(ar);
    // Reading into a local object keeps data whole if the stream ends early, and gives fields
    // missing from the stream their defaults.
    VFilterNumberLongData read;
    read.m_bApplied = VFilterGet<qint32>(ar);
    if (read.m_bApplied) {
        read.m_bNoValue = VFilterGet<qint32>(ar);
        if (!read.m_bNoValue)
            read.m_nValue = VFilterGet<qint32>(ar);
    }
    data = read;
    return ar;
}
