/*
 * Reduces a date to its year and lets the inherited tree criteria decide whether that number is
 * among the chosen ones. The column overload goes through the seconds overload, so the year is
 * worked out in one place.
 */
#include "VFilterDateYearData.h"
#include "VdbDateColumn.h"
#include "VFilterStream_p.h"
#include "VFilterFormats_p.h"

VFilterDateYearData::VFilterDateYearData() = default;
VFilterDateYearData::~VFilterDateYearData() = default;

int VFilterDateYearData::Select(int &match, qint64 value, int null) const
{
    const qint32 year = (null || value == 0) ? 0 : VFilterTimeToDate(value).date().year();
    return VFilterTreeData::Select(match, year);
}

int VFilterDateYearData::Select(int &match, VdbDateColumn &column) const
{
    column.Load(1);
    const QDateTime value = column.GetValue();
    return Select(match, value.isValid() ? value.toSecsSinceEpoch() : 0, value.isValid() ? 0 : 1);
}

VArchive &operator<<(VArchive &ar, const VFilterDateYearData &data)
{
    ar << quint8(10);
    // The cast picks the base class operator; without it this operator would call itself
    // endlessly.
    return ar << static_cast<const VFilterTreeData &>(data);
}

VArchive &operator>>(VArchive &ar, VFilterDateYearData &data)
{
    VFilterGet<quint8>(ar);
    return ar >> static_cast<VFilterTreeData &>(data);
}
