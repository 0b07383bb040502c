/*
 * Ties grid rows to recordset records and grid columns to slots in one buffer per row. RecordLoad
 * moves the recordset to the row's bookmark and lets the columns construct and fill their slots;
 * RecordDestroy undoes that. m_dbCols runs parallel to the grid's columns and m_rows to its rows,
 * so both sides must change together. A load runs BeginLoad, puts bookmarks into m_rows, and
 * finishes with EndLoad or EndLoadEmpty.
 */
#include "VGridDbBase.h"
#include "VGridDbColumn.h"

#include "VdbRecordset.h"
#include "VdbRecordsetDeleteCheck.h"
#include "VException.h"
#include "VProgress.h"
#include "VResourceLanguage.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

VGridDbBase::VGridDbBase()
{
    RowResetAttrib(attrReserved);
    RowResetDefaultAttrib(attrReserved);
}

VGridDbBase::~VGridDbBase()
{
    // Record use ends while the columns are still in the lists, because RecordDestroy reaches them
    // through those lists to destruct their slots.
    RecordUse(0);
    for (VGridDbColumn *c : m_dbCols)
        if (c)
            c->SetGrid(nullptr);
    for (VGridDbColumn *c : m_hiddenCols)
        if (c)
            c->SetGrid(nullptr);
    delete m_pProgress;
}

void VGridDbBase::OnColumnGone(VGridDbColumn *column, bool canDestruct)
{
    const bool use = IsRecordUse();
    auto forget = [&] {
        std::replace(m_dbCols.begin(), m_dbCols.end(), column, static_cast<VGridDbColumn *>(nullptr));
        std::replace(m_hiddenCols.begin(), m_hiddenCols.end(), column, static_cast<VGridDbColumn *>(nullptr));
    };
    // A column that can't destruct its slots any more must leave the lists before record use ends.
    // Otherwise it stays listed until then. Its entry becomes null instead of being erased, so the
    // indexes of the other columns don't shift.
    if (!canDestruct)
        forget();
    RecordUse(0);
    forget();
    RecordUse(use ? 1 : 0);
}

// --- columns ---

void VGridDbBase::Register(VGridDbColumn *column)
{
    // Each slot starts where the previous one ended: after slots of 8 and 16 bytes the next offset
    // is 24. ColRemove leaves m_recordSize alone, so the remaining offsets stay valid.
    column->SetOffset(m_recordSize);
    column->SetGrid(this);
    m_recordSize += VGridDbColumn::SlotSize(column->GetRecordSize());
}

int VGridDbBase::ColDbAdd(int id, VGridDbColumn *column, const QString &title, int width, int flags)
{
    Register(column);
    m_dbCols.push_back(column);
    // Calls the base directly: the ColAdd of this class would push a second, null entry and put
    // m_dbCols out of step with the grid.
    const int col = VGridCore::ColAdd(id, title, width, flags | column->GetColumnFlags());
    ColSetKind(col, column->GetKind());
    return col;
}

int VGridDbBase::ColDbAdd(VGridDbColumn *column, const QString &title, int width, int flags)
{
    return ColDbAdd(m_nextAutoId + ColGetCount(), column, title, width, flags);
}

int VGridDbBase::ColDbAdd(const VResourceLanguage &module, int stringId, VGridDbColumn *column, int width, int flags)
{
    return ColDbAdd(stringId, column, module.LoadString(stringId), width, flags);
}

int VGridDbBase::ColAdd(int id, const QString &title, int width, int flags)
{
    // A plain grid column gets a null entry to keep the indexes aligned; GetDbColumn then answers
    // null and the callers fall back or skip it.
    m_dbCols.push_back(nullptr);
    return VGridCore::ColAdd(id, title, width, flags);
}

void VGridDbBase::AddHiddenColumn(VGridDbColumn *column)
{
    // A hidden column has a slot and is loaded and saved like the others, but it has no grid
    // index, so GetDbColumn can't find it.
    Register(column);
    m_hiddenCols.push_back(column);
}

VGridDbColumn *VGridDbBase::GetDbColumn(int col) const
{
    return col >= 0 && size_t(col) < m_dbCols.size() ? m_dbCols[size_t(col)] : nullptr;
}

void VGridDbBase::ColRemove(int col, int redraw)
{
    if (col < 0 || col >= ColGetCount())
        return;
    VGridCore::ColRemove(col, redraw);
    m_dbCols.erase(m_dbCols.begin() + col);
}

void VGridDbBase::OnColMove(int from, int to)
{
    if (from == to || from < 0 || to < 0 || size_t(from) >= m_dbCols.size() || size_t(to) >= m_dbCols.size())
        return;
    VGridCore::OnColMove(from, to);
    VGridDbColumn *c = m_dbCols[size_t(from)];
    // The target index counts in the list after the erase: moving 0 to 2 in A, B, C gives B, C, A.
    m_dbCols.erase(m_dbCols.begin() + from);
    m_dbCols.insert(m_dbCols.begin() + to, c);
}

// --- rows ---

VdbBookmark VGridDbBase::RowGetBookmark(int row) const
{
    // Row 1 is m_rows[0]. A row out of range and the append row both give a null bookmark, which
    // callers take as "no record".
    return row >= 1 && size_t(row) <= m_rows.size() ? m_rows[size_t(row - 1)] : VdbBookmark();
}

int VGridDbBase::RowFind(VdbBookmark bm) const
{
    // Without this test a null bookmark would match the append row, whose entry is null too.
    if (bm.IsNull())
        return rowNone;
    auto it = std::find(m_rows.begin(), m_rows.end(), bm);
    return it == m_rows.end() ? rowNone : int(it - m_rows.begin()) + 1;
}

long VGridDbBase::RowGetId(int row) const
{
    const VdbBookmark bm = RowGetBookmark(row);
    return bm.IsNull() || !m_pRecordset ? 0 : m_pRecordset->GetId(bm);
}

bool VGridDbBase::RowHasRecord(int row) const
{
    return !RowGetBookmark(row).IsNull();
}

bool VGridDbBase::RowFilterMatchBookmark(VdbBookmark bm)
{
    // With nothing to compare the row counts as matching, so a null bookmark is not filtered out.
    if (!RowFilterIsActive() || bm.IsNull() || !m_pRecordset)
        return true;
    {
        VdbNoLoadColumn guard(*m_pRecordset);
        m_pRecordset->MoveBookmark(bm);
    }
    void *record = std::calloc(1, size_t(std::max(m_recordSize, 8)));
    bool match = true;
    try {
        LoadColumns(record, true);
        // Every column with a filter text must match; the loop stops at the first that doesn't.
        for (int col = 0; col < ColGetCount() && match; ++col) {
            const QString filter = RowFilterGet(col);
            VGridDbColumn *c = GetDbColumn(col);
            if (filter.isEmpty() || !c)
                continue;
            // The exchange finds the record through the grid: lend it row 0.
            VGridData d(VGridData::kindDisplay, 0, col);
            m_filterRecord = record;
            c->DataExchange(d);
            m_filterRecord = nullptr;
            match = d.text.contains(filter, Qt::CaseInsensitive);
        }
    } catch (...) {
        // When the exchange throws, the loan is still in place; it must end before the buffer is
        // freed.
        m_filterRecord = nullptr;
        RecordDestroy(0, record);
        throw;
    }
    RecordDestroy(0, record);
    return match;
}

void VGridDbBase::RowsInsert(int row, const std::vector<VdbBookmark> &bookmarks)
{
    // Clamped at both ends: with 3 rows, row 0 inserts at the front and row 10 appends. Only
    // m_rows changes here, not the grid's row range.
    const size_t at = std::min(size_t(std::max(row, 1) - 1), m_rows.size());
    m_rows.insert(m_rows.begin() + qsizetype(at), bookmarks.begin(), bookmarks.end());
}

void VGridDbBase::RowsErase(int row, int count)
{
    if (row < 1 || count <= 0 || size_t(row - 1) >= m_rows.size())
        return;
    // The count may reach past the end: with 5 rows, row 4 and count 9 give min(5, 12), so rows 4
    // and 5 go.
    const size_t end = std::min(m_rows.size(), size_t(row - 1 + count));
    m_rows.erase(m_rows.begin() + (row - 1), m_rows.begin() + qsizetype(end));
}

// --- records and cells ---

void VGridDbBase::LoadColumns(void *record, bool stored)
{
    auto one = [&](VGridDbColumn *c) {
        if (!c)
            return;
        // Each slot is constructed, bound or not, since RecordDestroy destructs them all. With
        // stored set, the recordset must already stand on the record.
        c->ConstructRecord(record);
        if (c->IsBind()) {
            if (stored)
                c->LoadRecord(record);
            else
                c->NewRecord(record);
        }
    };
    for (VGridDbColumn *c : m_dbCols)
        one(c);
    for (VGridDbColumn *c : m_hiddenCols)
        one(c);  // null once a column is gone
}

void *VGridDbBase::RecordLoad(int row)
{
    const bool stored = RowHasRecord(row);
    // A stored row that can't be reached gives no buffer at all, while a row without a record goes
    // on and gets the defaults.
    if (stored && !dbMove(row, 0))
        return nullptr;
    // Zeroed, because after an exception in LoadColumns RecordDestroy also visits slots that were
    // not constructed yet. The minimum of 8 bytes gives a grid without database columns a buffer
    // too.
    void *record = std::calloc(1, size_t(std::max(m_recordSize, 8)));
    try {
        LoadColumns(record, stored);
    } catch (...) {
        RecordDestroy(row, record);
        throw;
    }
    return record;
}

void VGridDbBase::SaveColumns(void *record)
{
    for (VGridDbColumn *c : m_dbCols)
        if (c && c->IsBind())
            c->SaveRecord(record);
    for (VGridDbColumn *c : m_hiddenCols)
        if (c && c->IsBind())
            c->SaveRecord(record);
}

// The row number is ignored, which lets the filter release its loose buffer with row 0.
void VGridDbBase::RecordDestroy(int, void *record)
{
    if (!record)
        return;
    for (VGridDbColumn *c : m_dbCols)
        if (c)
            c->DestructRecord(record);
    for (VGridDbColumn *c : m_hiddenCols)
        if (c)
            c->DestructRecord(record);
    std::free(record);
}

void VGridDbBase::DataExchange(VGridData &data)
{
    if (VGridDbColumn *c = GetDbColumn(data.GetCol()))
        c->DataExchange(data);
}

int VGridDbBase::OnEditCell(int row, int col)
{
    if (VGridDbColumn *c = GetDbColumn(col)) {
        // Asking never builds the record of a row that has none yet (the
        // append row would then show its defaults): such a row asks with
        // the buffer it has, or none.
        void *record = RowGetState(row, stateNew) ? RecordGet(row) : RecordFetch(row);
        return c->IsUpdatable(record);
    }
    return VGridCore::OnEditCell(row, col);
}

int VGridDbBase::OnEditEvent(int event, int row, int col)
{
    // The base goes first; the column sees only events for which the base returned 0.
    if (const int handled = VGridCore::OnEditEvent(event, row, col))
        return handled;
    VGridDbColumn *c = GetDbColumn(col);
    return c ? c->OnEditEvent(event, row, col) : 0;
}

QList<QPair<QVariant, QString>> VGridDbBase::CellGetChoices(int row, int col)
{
    VGridDbColumn *c = GetDbColumn(col);
    return c ? c->GetChoices() : VGridCore::CellGetChoices(row, col);
}

void VGridDbBase::CellReload(int row, int col)
{
    // An editor open on this very cell is dropped before its slot is rebuilt and opened again at
    // the end, so that it starts from the reloaded value.
    const bool editing = IsEditing() && GetEditRow() == row && GetEditCol() == col;
    if (editing)
        UndoEdit();
    if (dbMove(row, 0)) {
        try {
            // A failed resync is swallowed and the cell is filled from what the recordset holds.
            dbResync();
        } catch (const std::exception &) {
        }
    }
    void *record = RecordGet(row);
    VGridDbColumn *c = GetDbColumn(col);
    if (record && c && c->IsBind()) {
        // Rebuilding the slot gives LoadRecord and NewRecord the same freshly constructed state as
        // in LoadColumns.
        c->DestructRecord(record);
        c->ConstructRecord(record);
        // A new row, or one whose record can't be reached, falls back to the column's defaults.
        if (!RowGetState(row, stateNew) && dbMove(row, 0))
            c->LoadRecord(record);
        else
            c->NewRecord(record);
    }
    CellRedraw(row, col, 0);
    if (editing)
        BeginEdit(0, 0);
}

void VGridDbBase::RowReload(int row, bool resync)
{
    if (resync && row >= 1 && row <= RowGetCount() && dbMove(row, 0)) {
        try {
            dbResync();
        } catch (const std::exception &) {
        }
    }
    VGridCore::RowReload(row, resync);
}

void VGridDbBase::RowReload(bool resync)
{
    if (resync && m_pRecordset && m_pRecordset->IsOpen()) {
        try {
            dbResyncAll();
        } catch (const std::exception &) {
        }
    }
    VGridCore::RowReload(resync);
}

// --- database steps ---

int VGridDbBase::dbMove(int row, int showError)
{
    const VdbBookmark bm = RowGetBookmark(row);
    // A row without a record answers 0 silently, even with showError set; only a failed move shows
    // a message.
    if (bm.IsNull() || !m_pRecordset)
        return 0;
    try {
        // Long values (rich texts) load when a cell needs them.
        VdbNoLoadColumn guard(*m_pRecordset);
        m_pRecordset->MoveBookmark(bm);
    } catch (const std::exception &e) {
        if (showError)
            EDITError(e);
        return 0;
    }
    return 1;
}

// These steps pass straight to the recordset without testing the pointer, so a load must have set
// it. CellReload and RowReload position it with dbMove before they resync.
void VGridDbBase::dbEdit() { m_pRecordset->Edit(); }
void VGridDbBase::dbUpdate() { m_pRecordset->Update(); }
void VGridDbBase::dbCancelUpdate() { m_pRecordset->CancelUpdate(); }
void VGridDbBase::dbDelete() { m_pRecordset->Delete(); }
void VGridDbBase::dbResync() { m_pRecordset->Resync(); }
void VGridDbBase::dbAddNewAt(long id) { m_pRecordset->AddNewAt(id); }

void VGridDbBase::dbReParent(long id, long afterId, long parentId)
{
    if (!m_pRecordset->ReParent(id, afterId, parentId))
        V_THROW(VException, Resource().LoadString(109, QStringLiteral("Spostamento non consentito.")));
}

void VGridDbBase::dbResyncAll()
{
    // Rereading frees the rows: the row list is rebuilt from the ids.
    std::vector<long> ids;
    ids.reserve(m_rows.size());
    // An id of 0 stands for a row without a record, so the append row survives the rebuild.
    for (const VdbBookmark &bm : m_rows)
        ids.push_back(bm.IsNull() ? 0 : m_pRecordset->GetId(bm));
    RecordUse(0);
    m_pRecordset->ResyncAll();
    std::vector<VdbBookmark> rows;
    rows.reserve(ids.size());
    for (long id : ids) {
        const VdbBookmark bm = id ? m_pRecordset->GetBookmark(id) : VdbBookmark();
        if (id && bm.IsNull())
            continue; // gone meanwhile
        rows.push_back(bm);
    }
    // Ids 5, 7, 0 with 7 gone leave two rows, 5 and the null one; with an append row the range
    // then becomes 1 to 1.
    const bool lost = rows.size() != m_rows.size();
    m_rows = rows;
    RecordUse(1);
    if (lost)
        RowSetRange(1, int(m_rows.size()) - (HasAppendRow() ? 1 : 0));
}

// --- loading ---

int VGridDbBase::BeginLoad(VdbRecordset *recordset, unsigned attributes)
{
    BeginReset();
    MoveFocus(rowNone, rowNone, 1, 1, 0);
    RowSelect(3, rowNone, rowNone, 1);
    // Focus, selection and record use are given up before the old bookmarks go, as they refer to
    // the old rows.
    RecordUse(0);
    m_rows.clear();
    // Only the low four bits count: attributes 0x13 keep 3. The result must be passed on to
    // EndLoad or EndLoadEmpty, which also close the reset begun here.
    const int kept = int(attributes & 15);
    RowResetAttrib(15);
    RowSetAttrib(kept);
    RowResetDefaultAttrib(15);
    RowSetDefaultAttrib(kept);
    // The recordset is not deleted by the destructor and has to outlive its use here.
    m_pRecordset = recordset;
    return kept;
}

int VGridDbBase::EndLoad(int kept)
{
    RecordUse(1);
    // A read-only recordset gives a read-only grid.
    if (!m_pRecordset->CanUpdate()) {
        RowResetAttrib(kept);
        RowResetDefaultAttrib(kept);
    }
    // Counted before the append row is added: 10 records give 11 entries in m_rows but a range of
    // 1 to 10.
    const int n = int(m_rows.size());
    if (RowGetAttrib() & attrAdd)
        m_rows.push_back(VdbBookmark());
    RowSetRange(1, n);
    EndReset();
    return 1;
}

int VGridDbBase::EndLoadEmpty(int kept)
{
    // An empty load takes back the attributes BeginLoad set, so no append row is added, and
    // answers 0 where EndLoad answers 1.
    RowResetAttrib(kept);
    RowResetDefaultAttrib(kept);
    m_rows.clear();
    RecordUse(1);
    RowSetRange(1, 0);
    EndReset();
    return 0;
}

void VGridDbBase::dbCancelQuietly()
{
    try {
        dbCancelUpdate();
    } catch (const std::exception &) {
    }
}

// --- removal ---

void VGridDbBase::BeginDeleteCheck()
{
    // A recordset without this interface is simply skipped, here and in EndDeleteCheck.
    if (auto *check = dynamic_cast<VdbRecordsetDeleteCheck *>(m_pRecordset))
        check->BeginDeleteCheck();
}

void VGridDbBase::EndDeleteCheck()
{
    if (auto *check = dynamic_cast<VdbRecordsetDeleteCheck *>(m_pRecordset))
        check->EndDeleteCheck();
}

void VGridDbBase::OnRowRemoveProgressCreate()
{
    BeginDeleteCheck();
    // Replaces a progress left from an earlier call; the range starts at 0 and grows through
    // ProgressAddRange.
    delete m_pProgress;
    m_pProgress = CreateProgress(s_resRowRemoveTitle);
    m_progressUpper = 0;
    m_pProgress->SetRange(0, 0);
}

void VGridDbBase::ProgressAddRange(qint64 n)
{
    if (!m_pProgress)
        return;
    // Ranges add up: 3 and then 4 give an upper end of 7.
    m_progressUpper += n;
    m_pProgress->SetRange(0, m_progressUpper);
}

void VGridDbBase::OnRowRemoveProgressStepIt(int delta)
{
    if (!m_pProgress)
        return;
    const qint64 pos = m_pProgress->GetPos() + delta;
    m_pProgress->SetPos(pos);
    // The total shown is one less than the upper end: at position 3 of 5 the text gets 3 and 4.
    m_pProgress->SetText(QString(s_resRowRemoveStep).arg(pos).arg(m_progressUpper - 1));
}

void VGridDbBase::OnRowRemoveProgressDestroy()
{
    EndDeleteCheck();
    delete m_pProgress;
    // Set to null so that later steps and range calls return at once and the destructor doesn't
    // delete it again.
    m_pProgress = nullptr;
}
