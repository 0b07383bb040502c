/*
 * Loads a description's rich text from its grid row on demand and keeps the plain text in step
 * after an edit. LoadRtf fills the record's part, and DataExchange refuses blank input before the
 * base stores it.
 */
#include "CDescrizioneColumn.h"
#include "PagesTesti_p.h"

#include "VElencoTable.h"
#include "VGridDbBase.h"

#include "VdbLongBinaryColumn.h"
#include "VdbRecordset.h"

CDescrizioneColumn::CDescrizioneColumn()
    : VGridDbTreeRtfColumn<VElencoItem>(nullptr, nullptr)
{
}

CDescrizioneColumn::~CDescrizioneColumn() = default;

void CDescrizioneColumn::LoadRtf(void *record, int row)
{
    VGridDbBase *grid = GetGrid();
    if (!grid || !grid->GetRecordset() || !m_pRtf)
        return;
    try {
        VdbNoLoadColumn guard(*grid->GetRecordset());
        grid->dbMove(row, 0);
        if (m_pRtf->Load(1)) {
            GetPart(record).rtf = m_pRtf->GetValue();
            // Cleared only after a successful read, so a failed one leaves the row marked as not
            // loaded.
            State(record) &= ~stateNotLoaded;
        }
    } catch (...) {
        // The preview stays; nothing to tell.
    }
}

void CDescrizioneColumn::DataExchange(VGridData &data)
{
    // Has to run before the base stores the value. Text of spaces alone trims to empty and is
    // refused; an unchanged empty value passes.
    if (data.IsSet() && data.IsChanged() && data.value.toString().trimmed().isEmpty())
        VGridData::ThrowError(PagesTesti::Testo(PagesTesti::NonNullo));
    VGridDbTreeRtfColumn<VElencoItem>::DataExchange(data);
    if (data.IsSet() && (data.flags & VGridData::flagStored)) {
        Part_t &part = GetPart(RecordOf(data));
        // Derived from the rich text in the record, so it must follow the base call that stores
        // the edit.
        part.plain = VElencoTable::AnalizeDescrizione(part.rtf);
        if (GetGrid())
            GetGrid()->CellRedraw(data.GetRow(), data.GetCol());
    }
}
