#include "VFilterNumberLongRange.h"
#include "VFilterFormats_p.h"

VFilterNumberLongRange::VFilterNumberLongRange() = default;
VFilterNumberLongRange::~VFilterNumberLongRange() = default;

VFilterItemData *VFilterNumberLongRange::NewFilterData()
{
    return new VFilterNumberLongRangeData;
}

namespace {
bool commitBound(VFilterNumberLongRangeData *data, qint32 &bound, int &absent, int entry, const QString &text)
{
    qint32 value = 0;
    if (entry != 0 && !VFilterParseLong(text, value))
        return false;  // the criteria keep what the user last confirmed
    absent = entry == 0 ? 1 : 0;
    bound = value;
    data->m_bApplied = 1;
    return true;
}
} // namespace

bool VFilterNumberLongRange::CommitFrom(int entry, const QString &text)
{
    VFilterNumberLongRangeData *d = GetFilterData();
    return commitBound(d, d->m_nFrom, d->m_bFromAbsent, entry, text);
}

bool VFilterNumberLongRange::CommitTo(int entry, const QString &text)
{
    VFilterNumberLongRangeData *d = GetFilterData();
    return commitBound(d, d->m_nTo, d->m_bToAbsent, entry, text);
}
