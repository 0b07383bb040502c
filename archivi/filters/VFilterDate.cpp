/*
 * Connects a single-day criterion to its node in the filter pane. OnCreate, LoadData and the edit
 * and button handlers delegate to the shared single-node helpers, while this class supplies the
 * date text, the parser and the error message. An edit comes back through CommitValue, which
 * writes to the data object that LoadData and GetTooltip read.
 */
#include "VFilterDate.h"
#include "VFilterStrings_p.h"
#include "VDate.h"
#include "VNumber.h"
#include "VFilterNodes_p.h"
#include "VFilterControlFactory.h"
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
    // The text is parsed before any field is written, which is what keeps the criteria intact on a
    // bad date. For entry 0 the text is not looked at: m_bNoValue becomes 1, m_tDate 0 and
    // m_bApplied 1.
    if (entry != 0 && !VFilterParseDate(text, date))
        return false;
    data->m_bNoValue = entry == 0 ? 1 : 0;
    data->m_tDate = entry == 0 ? 0 : date.toSecsSinceEpoch();
    data->m_bApplied = 1;
    return true;
}

QObject *VFilterDate::CreateControl()
{
    return VFilterCreateControl(*this, VFilterControlKind::Date);
}

void VFilterDate::OnCreate()
{
    VFilterSingleCreate(*this);
}

void VFilterDate::LoadData()
{
    const auto *data = GetFilterData();
    // With no value chosen the date text stays empty, so the 0 in m_tDate is not shown as a day in
    // 1970.
    VFilterSingleLoad(*this, data->m_bApplied, data->m_bNoValue, data->m_bNoValue ? QString() : VFilterDateText(VFilterTimeToDate(data->m_tDate)));
}

int VFilterDate::OnEditChanged(VFilterNode node)
{
    return VFilterSingleEdit(
        *this, node, [this](int entry, const QString &text) { return CommitValue(entry, text); }, VDateMessage(VDateShort()));
}

int VFilterDate::OnButtonChanged(VFilterNode node)
{
    return VFilterSingleButton(*this, node, GetFilterData()->m_bApplied);
}

void VFilterDate::GetTooltip(QString &buffer)
{
    const auto *data = GetFilterData();
    if (!data->m_bApplied || !GetRootItem())
        return;
    VFilterItem::GetTooltip(buffer);
    buffer += data->m_bNoValue ? s_lpszNull() : VFilterDateText(VFilterTimeToDate(data->m_tDate));
}
