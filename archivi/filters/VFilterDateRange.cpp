#include "VFilterDateRange.h"
#include "VFilterStrings_p.h"
#include "VFilterFormats_p.h"

VFilterDateRange::VFilterDateRange() = default;
VFilterDateRange::~VFilterDateRange() = default;

VFilterItemData *VFilterDateRange::NewFilterData()
{
    return new VFilterDateRangeData;
}

bool VFilterDateRange::CommitType(int entry)
{
    VFilterDateRangeData *data = GetFilterData();
    if (entry == data->m_nType || entry < 0 || entry > VFilterDateRangeData::Year)
        return false;
    data->m_nType = quint8(entry);
    return true;
}

VFilterDateRange::Commit VFilterDateRange::CommitFirst(int entry, const QString &text)
{
    VFilterDateRangeData *data = GetFilterData();
    QDateTime from;
    if (entry != 0) {
        if (data->m_nType == VFilterDateRangeData::Year) {
            qint32 year = 0;
            if (!VFilterParseLong(text, year))
                return Commit::BadDate;
            if (year < 100 || year > 9999)
                return Commit::BadYear;
            from = QDateTime(QDate(year, 1, 1), QTime(0, 0));
        } else if (!VFilterParseDate(text, from)) {
            return Commit::BadDate;
        }
    }
    data->m_dtFrom = from;
    data->m_bApplied = 1;
    return Commit::Ok;
}

VFilterDateRange::Commit VFilterDateRange::CommitSecond(int entry, const QString &text)
{
    VFilterDateRangeData *data = GetFilterData();
    QDateTime to;
    if (entry != 0 && !VFilterParseDate(text, to))
        return Commit::BadDate;
    data->m_dtTo = to;
    data->m_bApplied = 1;
    return Commit::Ok;
}

void VFilterDateRange::SetYears(int first, int last)
{
    QStringList years;
    for (int y = first; y <= last; ++y)
        years.append(QString::number(y));
    m_strYears = years.join(QChar(13));
}

int VFilterDateRange::compareYears(int a, int b)
{
    return a < b ? -1 : (b < a ? 1 : 0);
}

void VFilterDateRange::GetTooltip(QString &buffer)
{
    const VFilterDateRangeData *data = GetFilterData();
    if (!data->m_bApplied || !GetRootItem())
        return;
    VFilterItem::GetTooltip(buffer);
    const bool from = data->m_dtFrom.isValid();
    const bool to = data->m_dtTo.isValid();
    if (!from && !to) {
        buffer += s_lpszNull();
        return;
    }
    switch (data->m_nType) {
    case VFilterDateRangeData::Day:
        buffer += VFilterString(15398) + VFilterDateText(data->m_dtFrom);
        break;
    case VFilterDateRangeData::Range:
        buffer += VFilterString(15399);
        if (!from)
            buffer += VFilterString(15400) + VFilterDateText(data->m_dtTo);
        else if (!to)
            buffer += VFilterString(15402) + VFilterDateText(data->m_dtFrom);
        else
            buffer += VFilterString(15401) + VFilterDateText(data->m_dtFrom) + VFilterString(15403)
                    + VFilterDateText(data->m_dtTo);
        break;
    case VFilterDateRangeData::Year:
        buffer += VFilterString(15404) + QString::number(data->m_dtFrom.date().year());
        break;
    default:
        break;
    }
}
