/*
 * Moves a date filter's value between its data and the combo of its dialog, the save flag giving
 * the direction.
 */
#include "VFilterDialogDate.h"
#include "VDate.h"
#include "VFilterDataExchange.h"
#include "VFilterDate.h"

VFilterDialogDate::VFilterDialogDate(VFilterDate *item, QWidget *parent)
    : VFilterDialogCombo(item, false, parent)
    , m_kind(item)
{
}

bool VFilterDialogDate::ExchangeValue(bool save, VFilterComboState &state, bool &applied)
{
    VFilterDateData *data = m_kind->GetFilterData();
    VFilterDataExchange dx{save};
    // The exchange fills a copy, so a failed one leaves the data untouched.
    VFilterDateData read = *data;
    DDX_VFilterDate(dx, state, read.m_tDate, read.m_bNoValue, read.m_bApplied, VDateShort());
    if (dx.failed)
        return false;
    *data = read;
    applied = data->m_bApplied != 0;
    return true;
}
