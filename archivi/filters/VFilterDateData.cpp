/*
 * Holds the single-date criterion, tests rows against it and streams it. The column overload of
 * Select reduces the current row to seconds and a null flag, then uses the other overload, so both
 * follow the same rule. The two stream operators must keep the same field order and conditions.
 */
#include "VFilterDateData.h"
#include "VdbDateColumn.h"
#include "VFilterStream_p.h"
#include "VFilterFormats_p.h"

VFilterDateData::VFilterDateData() = default;
VFilterDateData::~VFilterDateData() = default;

void VFilterDateData::Reset()
{
    *this = VFilterDateData();
}

int VFilterDateData::IsApplied() const
{
    return m_bApplied;
}

int VFilterDateData::Select(int &match, qint64 value, int null) const
{
    // Returning 0 leaves match untouched; 1 means match now holds this filter's verdict.
    if (!Takes(match))
        return 0;
    if (m_bNoValue)
        match = (null || value == 0) ? 1 : 0;
    else
        match = VFilterCompareDate(VFilterTimeToDate(value), VFilterTimeToDate(m_tDate)) == 0 ? 1 : 0;
    return 1;
}

int VFilterDateData::Select(int &match, VdbDateColumn &column) const
{
    column.Load(1);
    const QDateTime value = column.GetValue();
    // An invalid date becomes value 0 with null 1, which the no-value choice accepts.
    return Select(match, value.isValid() ? value.toSecsSinceEpoch() : 0, value.isValid() ? 0 : 1);
}

VArchive &operator<<(VArchive &ar, const VFilterDateData &data)
{
    // This leading byte is read and discarded by the reader, but must stay for the following
    // fields to line up.
    ar << quint8(10);
    ar << qint32(data.m_bApplied);
    if (data.m_bApplied) {
        ar << qint32(data.m_bNoValue);
        if (!data.m_bNoValue)
            ar << qint64(data.m_tDate);
    }
    return ar;
}

VArchive &operator>>(VArchive &ar, VFilterDateData &data)
{
    VFilterGet<quint8>(ar);
    // Fields not in the stream keep their defaults here, and data is assigned in one step at the
    // end, so a throw midway cannot leave it half read.
    VFilterDateData read;
    read.m_bApplied = VFilterGet<qint32>(ar);
    if (read.m_bApplied) {
        read.m_bNoValue = VFilterGet<qint32>(ar);
        if (!read.m_bNoValue)
            read.m_tDate = VFilterGet<qint64>(ar);
    }
    data = read;
    return ar;
}
