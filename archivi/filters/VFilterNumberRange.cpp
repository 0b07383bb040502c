#include "VFilterNumberRange.h"
#include "VFilterStrings_p.h"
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

void VFilterNumberRange::GetTooltip(QString &buffer)
{
    const auto *data = GetFilterData();
    if (!data->m_bApplied || !GetRootItem())
        return;
    VFilterItem::GetTooltip(buffer);
    const bool from = !data->m_bFromAbsent;
    const bool to = data->m_bRange && !data->m_bToAbsent;
    if (!from && !to)
        buffer += s_lpszNull();
    else if (!data->m_bRange)
        buffer += VFilterNumberText(data->m_dFrom);
    else if (!from)
        buffer += VFilterString(15400) + VFilterNumberText(data->m_dTo);
    else if (!to)
        buffer += VFilterString(15402) + VFilterNumberText(data->m_dFrom);
    else
        buffer += VFilterString(15401) + VFilterNumberText(data->m_dFrom) + VFilterString(15403) + VFilterNumberText(data->m_dTo);
}
