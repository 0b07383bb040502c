/*
 * Moves the value of a VFilterNumberLong between its data and the dialog's combo, in the direction
 * the save flag gives.
 */
#include "VFilterDialogNumberLong.h"
#include "VFilterDataExchange.h"
#include "VFilterNumberLong.h"

VFilterDialogNumberLong::VFilterDialogNumberLong(VFilterNumberLong *item, QWidget *parent)
    : VFilterDialogCombo(item, false, parent)
    , m_kind(item)
{
}

bool VFilterDialogNumberLong::ExchangeValue(bool save, VFilterComboState &state, bool &applied)
{
    VFilterNumberLongData *data = m_kind->GetFilterData();
    VFilterDataExchange dx{save};
    VFilterNumberLongData read = *data;
    DDX_VFilterNumberLong(dx, state, read.m_nValue, read.m_bNoValue, read.m_bApplied);
    if (dx.failed)
        return false;
    *data = read;
    // Read from the data after the write-back, so the caller sees the stored flag.
    applied = data->m_bApplied != 0;
    return true;
}
