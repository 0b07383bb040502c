/*
 * Ties a data column to its grid and gives derived columns what their exchanges share: finding the
 * row's record buffer and marking a slot as changed.
 */
#include "VGridDbColumn.h"
#include "VGridDbBase.h"
#include "VGridCore.h"

VGridDbColumn::VGridDbColumn(int kind)
    : m_kind(kind)
{
}

VGridDbColumn::~VGridDbColumn()
{
    // The derived class is already destroyed here, so the grid may no longer call DestructRecord.
    Detach(false);
}

void VGridDbColumn::Detach(bool canDestruct)
{
    if (VGridDbBase *grid = m_pGrid) {
        // Cleared first, so that a second Detach does nothing.
        m_pGrid = nullptr;
        grid->OnColumnGone(this, canDestruct);
    }
}

int VGridDbColumn::IsUpdatable(void *) const
{
    return m_readOnly ? 0 : 1;
}

int VGridDbColumn::IsNullable(void *) const
{
    return m_nullable ? 1 : 0;
}

void *VGridDbColumn::RecordOf(const VGridData &data) const
{
    void *record = m_pGrid ? m_pGrid->RecordForExchange(data.GetRow()) : nullptr;
    if (!record)
        VGridData::ThrowError(VGridCore::Resource().LoadString(106));
    return record;
}

void VGridDbColumn::MarkStored(void *record, VGridData &data, bool empty)
{
    unsigned char &s = State(record);
    s = (s & ~stateEmpty) | stateChanged | (empty ? stateEmpty : 0);
    data.flags |= VGridData::flagStored | (empty ? VGridData::flagEmpty : 0);
}
