#include "VFilterNumberLongRange.h"
#include "VFilterStrings_p.h"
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

void VFilterNumberLongRange::GetTooltip(QString &buffer)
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
        buffer += QString::number(data->m_nFrom);
    else if (!from)
        buffer += VFilterString(15400) + QString::number(data->m_nTo);
    else if (!to)
        buffer += VFilterString(15402) + QString::number(data->m_nFrom);
    else
        buffer += VFilterString(15401) + QString::number(data->m_nFrom) + VFilterString(15403) + QString::number(data->m_nTo);
}
