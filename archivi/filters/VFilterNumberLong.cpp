/*
 * Connects criteria on one 32-bit whole number with a combo node, in the same way as the filter on
 * doubles. The criteria hold the state and the node displays it: LoadData goes one way,
 * OnEditChanged and OnButtonChanged the other. Unlike doubles, values are shown with
 * QString::number, without a number format.
 */
#include "VFilterNumberLong.h"
#include "VDate.h"
#include "VNumber.h"
#include "VFilterNodes_p.h"
#include "VFilterControlFactory.h"
#include "VFilterStrings_p.h"
#include "VFilterFormats_p.h"

VFilterNumberLong::VFilterNumberLong() = default;
VFilterNumberLong::~VFilterNumberLong() = default;

VFilterItemData *VFilterNumberLong::NewFilterData()
{
    return new VFilterNumberLongData;
}

bool VFilterNumberLong::CommitValue(int entry, const QString &text)
{
    VFilterNumberLongData *data = GetFilterData();
    qint32 value = 0;
    // Only a typed text has to parse. Entry 0 goes through with value still 0, so no earlier
    // number stays behind the no-value choice.
    if (entry != 0 && !VFilterParseLong(text, value))
        return false;  // the criteria keep what the user last confirmed
    data->m_bNoValue = entry == 0 ? 1 : 0;
    data->m_nValue = value;
    data->m_bApplied = 1;
    return true;
}

void VFilterNumberLong::GetTooltip(QString &buffer)
{
    const auto *data = GetFilterData();
    // The buffer is left as it was when the filter is not applied or has no node.
    if (!data->m_bApplied || !GetRootItem())
        return;
    VFilterItem::GetTooltip(buffer);
    buffer += data->m_bNoValue ? s_lpszNull() : QString::number(data->m_nValue);
}

QObject *VFilterNumberLong::CreateControl()
{
    return VFilterCreateControl(*this, VFilterControlKind::NumberLong);
}

void VFilterNumberLong::OnCreate()
{
    VFilterSingleCreate(*this);
}

void VFilterNumberLong::LoadData()
{
    const auto *data = GetFilterData();
    VFilterSingleLoad(*this, data->m_bApplied, data->m_bNoValue, data->m_bNoValue ? QString() : QString::number(data->m_nValue));
}

int VFilterNumberLong::OnEditChanged(VFilterNode node)
{
    return VFilterSingleEdit(
        *this, node, [this](int entry, const QString &text) { return CommitValue(entry, text); }, VNumberMessage());
}

int VFilterNumberLong::OnButtonChanged(VFilterNode node)
{
    // The flag is passed by reference, so the state of the top box goes straight into the
    // criteria.
    return VFilterSingleButton(*this, node, GetFilterData()->m_bApplied);
}
