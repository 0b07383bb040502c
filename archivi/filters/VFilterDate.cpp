#include "VFilterDate.h"
#include "VFilterFormats_p.h"

VFilterDate::VFilterDate() = default;
VFilterDate::~VFilterDate() = default;

VFilterItemData *VFilterDate::NewFilterData()
{
    return new VFilterDateData;
}

bool VFilterDate::CommitValue(int entry, const QString &text)
{
    VFilterDateData *data = GetFilterData();
    QDateTime date;
    if (entry != 0 && !VFilterParseDate(text, date))
        return false;
    data->m_bNoValue = entry == 0 ? 1 : 0;
    data->m_tDate = entry == 0 ? 0 : date.toSecsSinceEpoch();
    data->m_bApplied = 1;
    return true;
}
