/*
 * Tests rows against one double or the no-value choice, and streams that choice. The column
 * overload loads the column and hands its value and null state to the plain Select.
 */
#include "VFilterNumberData.h"
#include "VdbDoubleColumn.h"
#include "VFilterStream_p.h"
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
    // When Takes declines, 0 is returned and the value is not tested.
    if (!Takes(match))
        return 0;
    // With the no-value choice the null flag alone decides.
    if (m_bNoValue)
        match = null ? 1 : 0;
    else
        match = VFilterNumberEqual(value, m_dValue) ? 1 : 0;
    return 1;
}

int VFilterNumberData::Select(int &match, VdbDoubleColumn &column) const
{
    column.Load(1);
    return Select(match, column.GetValue(), column.IsNull() ? 1 : 0);
}

VArchive &operator<<(VArchive &ar, const VFilterNumberData &data)
{
    ar << quint8(10);
    // Later fields depend on earlier ones: an applied 2.5 writes 1, 0, 2.5 after the leading byte,
    // an unapplied filter just 0.
    ar << qint32(data.m_bApplied);
    if (data.m_bApplied) {
        ar << qint32(data.m_bNoValue);
        if (!data.m_bNoValue)
            ar << double(data.m_dValue);
    }
    return ar;
}

VArchive &operator>>(VArchive &ar, VFilterNumberData &data)
{
    VFilterGet<quint8>(ar);
    VFilterNumberData read;
    read.m_bApplied = VFilterGet<qint32>(ar);
    if (read.m_bApplied) {
        read.m_bNoValue = VFilterGet<qint32>(ar);
        if (!read.m_bNoValue)
            read.m_dValue = VFilterGet<double>(ar);
    }
    data = read;
    return ar;
}
