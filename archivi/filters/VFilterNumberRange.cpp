#include "VFilterNumberRange.h"
#include "VFilterFormats_p.h"

VFilterNumberRange::VFilterNumberRange() = default;
VFilterNumberRange::~VFilterNumberRange() = default;

VFilterItemData *VFilterNumberRange::NewFilterData()
{
    return new VFilterNumberRangeData;
}

namespace {
bool commitBound(VFilterNumberRangeData *data, double &bound, int &absent, int entry, const QString &text)
{
    double value = 0;
    if (entry != 0 && !VFilterParseNumber(text, value))
        return false;  // the criteria keep what the user last confirmed
    absent = entry == 0 ? 1 : 0;
    bound = value;
    data->m_bApplied = 1;
    return true;
}
} // namespace

bool VFilterNumberRange::CommitFrom(int entry, const QString &text)
{
    VFilterNumberRangeData *d = GetFilterData();
    return commitBound(d, d->m_dFrom, d->m_bFromAbsent, entry, text);
}

bool VFilterNumberRange::CommitTo(int entry, const QString &text)
{
    VFilterNumberRangeData *d = GetFilterData();
    return commitBound(d, d->m_dTo, d->m_bToAbsent, entry, text);
}
