/*
 * Binds the shared range dialog to the data of a VFilterNumberLongRange: the base class runs the
 * exchange, and this code picks the fields it works on.
 */
#include "VFilterDialogNumberLongRange.h"
#include "VFilterDataExchange.h"
#include "VFilterNumberLongRange.h"

VFilterDialogNumberLongRange::VFilterDialogNumberLongRange(VFilterNumberLongRange *item, QWidget *parent)
    : VFilterDialogRange(item, parent)
    , m_kind(item)
{
}

int &VFilterDialogNumberLongRange::Range()
{
    return m_kind->GetFilterData()->m_bRange;
}

int &VFilterDialogNumberLongRange::Applied()
{
    return m_kind->GetFilterData()->m_bApplied;
}

// Works on copies of the from fields when lower is set, else of the to fields, so a failed
// exchange stores nothing; storing applied is left to the caller.
bool VFilterDialogNumberLongRange::ExchangeBound(bool save, bool lower, VFilterComboState &state, int &applied)
{
    VFilterNumberLongRangeData *data = m_kind->GetFilterData();
    qint32 value = lower ? data->m_nFrom : data->m_nTo;
    int absent = lower ? data->m_bFromAbsent : data->m_bToAbsent;
    VFilterDataExchange dx{save};
    DDX_VFilterNumberLong(dx, state, value, absent, applied);
    if (dx.failed)
        return false;
    (lower ? data->m_nFrom : data->m_nTo) = value;
    (lower ? data->m_bFromAbsent : data->m_bToAbsent) = absent;
    return true;
}

void VFilterDialogNumberLongRange::CopyFromToTo()
{
    VFilterNumberLongRangeData *data = m_kind->GetFilterData();
    data->m_nTo = data->m_nFrom;
    data->m_bToAbsent = data->m_bFromAbsent;
}
