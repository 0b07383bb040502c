/*
 * Connects criteria on one double with a combo node. LoadData shows the criteria in the node, and
 * a committed text comes back through OnEditChanged to CommitValue. The node work is done by the
 * VFilterSingle functions; parsing and formatting are supplied here.
 */
#include "VFilterNumber.h"
#include "VDate.h"
#include "VNumber.h"
#include "VFilterNodes_p.h"
#include "VFilterControlFactory.h"
#include "VFilterStrings_p.h"
#include "VFilterFormats_p.h"

VFilterNumber::VFilterNumber() = default;
VFilterNumber::~VFilterNumber() = default;

VFilterItemData *VFilterNumber::NewFilterData()
{
    return new VFilterNumberData;
}

bool VFilterNumber::CommitValue(int entry, const QString &text)
{
    VFilterNumberData *data = GetFilterData();
    double value = 0;
    // Parsing comes before any field is written, so a refusal changes nothing. Entry 0 skips it:
    // the text is ignored and the stored value becomes 0.
    if (entry != 0 && !VFilterParseNumber(text, value))
        return false;  // the criteria keep what the user last confirmed
    data->m_bNoValue = entry == 0 ? 1 : 0;
    data->m_dValue = value;
    data->m_bApplied = 1;
    return true;
}

void VFilterNumber::GetTooltip(QString &buffer)
{
    const auto *data = GetFilterData();
    if (!data->m_bApplied || !GetRootItem())
        return;
    VFilterItem::GetTooltip(buffer);
    buffer += data->m_bNoValue ? s_lpszNull() : VFilterNumberText(data->m_dValue);
}

QObject *VFilterNumber::CreateControl()
{
    return VFilterCreateControl(*this, VFilterControlKind::Number);
}

void VFilterNumber::OnCreate()
{
    VFilterSingleCreate(*this);
}

void VFilterNumber::LoadData()
{
    const auto *data = GetFilterData();
    // The text may be empty for no value, because the combo is then set to entry 0 instead.
    VFilterSingleLoad(*this, data->m_bApplied, data->m_bNoValue, data->m_bNoValue ? QString() : VFilterNumberText(data->m_dValue));
}

int VFilterNumber::OnEditChanged(VFilterNode node)
{
    // The message is built on each call but shown only when CommitValue refuses the text.
    return VFilterSingleEdit(
        *this, node, [this](int entry, const QString &text) { return CommitValue(entry, text); }, VNumberMessage(VFilterNumberFormat()));
}

int VFilterNumber::OnButtonChanged(VFilterNode node)
{
    return VFilterSingleButton(*this, node, GetFilterData()->m_bApplied);
}
