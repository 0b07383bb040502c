/*
 * Moves a number filter's value between its data and the combo of its dialog, the save flag giving
 * the direction.
 */
#include "VFilterDialogNumber.h"
#include "VFilterDataExchange.h"
#include "VFilterNumber.h"
#include "VNumberCreate.h"

VFilterDialogNumber::VFilterDialogNumber(VFilterNumber *item, QWidget *parent)
    : VFilterDialogCombo(item, false, parent)
    , m_kind(item)
{
}

bool VFilterDialogNumber::ExchangeValue(bool save, VFilterComboState &state, bool &applied)
{
    VFilterNumberData *data = m_kind->GetFilterData();
    VFilterDataExchange dx{save};
    // Copied first: an exchange that sets failed returns before this copy is written back.
    VFilterNumberData read = *data;
    DDX_VFilterNumber(dx, state, read.m_dValue, read.m_bNoValue, read.m_bApplied, VNumberNumber());
    if (dx.failed)
        return false;
    *data = read;
    applied = data->m_bApplied != 0;
    return true;
}
