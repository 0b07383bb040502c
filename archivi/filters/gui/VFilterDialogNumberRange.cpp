/*
 * Binds the shared range dialog to the data of a VFilterNumberRange, whose bounds are doubles, by
 * choosing the fields that each step of the base class reads and writes.
 */
#include "VFilterDialogNumberRange.h"
#include "VFilterDataExchange.h"
#include "VFilterNumberRange.h"
#include "VNumberCreate.h"

VFilterDialogNumberRange::VFilterDialogNumberRange(VFilterNumberRange *item, QWidget *parent)
    : VFilterDialogRange(item, parent)
    , m_kind(item)
{
}

int &VFilterDialogNumberRange::Range()
{
    return m_kind->GetFilterData()->m_bRange;
}

int &VFilterDialogNumberRange::Applied()
{
    return m_kind->GetFilterData()->m_bApplied;
}

// The bound and its absent flag are exchanged as copies and stored together, only on success;
// applied goes back to the caller, which joins both bounds' flags.
bool VFilterDialogNumberRange::ExchangeBound(bool save, bool lower, VFilterComboState &state, int &applied)
{
    VFilterNumberRangeData *data = m_kind->GetFilterData();
    double value = lower ? data->m_dFrom : data->m_dTo;
    int absent = lower ? data->m_bFromAbsent : data->m_bToAbsent;
    VFilterDataExchange dx{save};
    DDX_VFilterNumber(dx, state, value, absent, applied, VNumberNumber());
    if (dx.failed)
        return false;
    (lower ? data->m_dFrom : data->m_dTo) = value;
    (lower ? data->m_bFromAbsent : data->m_bToAbsent) = absent;
    return true;
}

void VFilterDialogNumberRange::CopyFromToTo()
{
    VFilterNumberRangeData *data = m_kind->GetFilterData();
    data->m_dTo = data->m_dFrom;
    data->m_bToAbsent = data->m_bFromAbsent;
}
