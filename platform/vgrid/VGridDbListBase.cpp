/*
 * Shows the records of a flat recordset as grid rows and carries changes of the rows into the
 * database. SetRecordset walks the recordset into m_rows, one bookmark per row shown, and a null
 * bookmark stands for a row not stored yet. RowAdd, RowRemove, RowShift and Intake change stored
 * records first, then m_rows, then the grid's own rows, so that row numbers and bookmarks stay in
 * step. A new or moved record gets its place from the id of the record it follows, which
 * GetInsertAfterId finds for a grid row. Advise and the item hooks report changes to other
 * listeners and to the derived grid.
 */
#include "VGridDbListBase.h"
#include "VGridDataObject.h"
#include "VGridDbColumn.h"

#include "VdbDatabase.h"
#include "VdbRecordset.h"
#include "VdbTransaction.h"
#include "VArchive.h"
#include "VException.h"
#include "VProgress.h"
#include "VSinkServer.h"
#include "VUserException.h"

#include <memory>

namespace {
enum ListText { txtTransferTitle = 110, txtTransferRefused = 111 };
}

VGridDbListBase::VGridDbListBase() = default;
VGridDbListBase::~VGridDbListBase() = default;

void VGridDbListBase::Advise(int event, long id)
{
    if (m_pSinkServer)
        m_pSinkServer->SinkAdvise(event, qint64(id), m_pRecordset, nullptr);
}

// --- loading ---

int VGridDbListBase::IsItemVisibleRow(VdbBookmark bm)
{
    return RowFilterMatchBookmark(bm) ? 1 : 0;
}

void VGridDbListBase::AddNewAfterId(long afterId)
{
    m_pRecordset->AddNewAfter(afterId);
}

int VGridDbListBase::MoveItemAfter(long id, long afterId)
{
    return m_pRecordset->ReParent(id, afterId, 0);
}

int VGridDbListBase::SetRecordset(VdbRecordset *recordset, unsigned attributes)
{
    // Kept so that RowFilterUpdate and a failed Intake can load again with the same row rights.
    m_loadAttributes = attributes;
    const int kept = BeginLoad(recordset, attributes);
    if (!recordset || !recordset->IsOpen())
        return EndLoadEmpty(kept);
    try {
        VdbNoLoadColumn guard(*recordset);
        for (VdbBookmark bm = recordset->GetFirst(); !bm.IsNull(); bm = recordset->GetNext(bm))
            if (IsItemVisibleRow(bm))
                m_rows.push_back(bm);
    } catch (const std::exception &e) {
        EDITError(e);
        // A failure in the middle of the walk ends as an empty load, not as a grid with part of
        // the records.
        return EndLoadEmpty(kept);
    }
    return EndLoad(kept);
}

void VGridDbListBase::RowFilterUpdate()
{
    SetRecordset(m_pRecordset, m_loadAttributes);
}

// Finds the id of the record that a new or moved one at this row has to follow; 0 means there is
// none before it. If row 2 is stored, row 3 is inserted but unsaved and the new row is 4, the
// search passes over row 3 and answers the id of row 2.
void VGridDbListBase::GetInsertAfterId(int row, long &id)
{
    id = 0;
    if (!m_pRecordset)
        return;
    const VdbBookmark own = RowGetBookmark(row);
    if (own.IsNull() && (row > RowGetCount() || row < 1)) {
        // The append row: after the last item of the list.
        id = m_pRecordset->GetId(m_pRecordset->GetLast());
        return;
    }
    // A row of the list (stored or inserted and not saved yet) goes after
    // the nearest stored row above it, so that it keeps the place it shows.
    for (int r = row - 1; r >= 1; --r) {
        const VdbBookmark above = RowGetBookmark(r);
        if (!above.IsNull()) {
            id = m_pRecordset->GetId(above);
            return;
        }
    }
    // No stored row stands above in the grid, yet the recordset may hold a record before this one
    // that the row filter hides, so the recordset itself is asked.
    if (!own.IsNull())
        id = m_pRecordset->GetId(m_pRecordset->GetPrev(own));
}

// --- records ---

int VGridDbListBase::RecordSave(int row, void *record)
{
    const VdbBookmark bm = RowGetBookmark(row);
    try {
        if (!bm.IsNull()) {
            if (!dbMove(row, 1))
                return 0;
            dbEdit();
        } else {
            long anchor = 0;
            GetInsertAfterId(row, anchor);
            AddNewAfterId(anchor);
        }
        SaveColumns(record);
        dbUpdate();
    } catch (const std::exception &e) {
        dbCancelQuietly();
        EDITError(e);
        return 0;
    }
    if (bm.IsNull()) {
        // The id is read after the update; it leads to the bookmark that replaces the row's null
        // entry, so the next save of this row takes the edit path.
        const long id = m_pRecordset->GetIdValue();
        const VdbBookmark made = m_pRecordset->GetBookmark(id);
        if (size_t(row) <= m_rows.size())
            m_rows[size_t(row - 1)] = made;
        Advise(VSinkServer::ItemAdd, id);
        OnItemAddRow(made);
    } else {
        Advise(VSinkServer::ItemEdit, m_pRecordset->GetId(bm));
        OnItemUpdateRow(bm);
    }
    return 1;
}

void VGridDbListBase::OnAppendRowStored(int row)
{
    // When the stored row held the last entry, a null one is added for the row that follows: with
    // 4 entries and row 4 stored, entry 5 is made. It comes before the base call, so the base
    // finds the list already extended.
    if (size_t(row) == m_rows.size())
        m_rows.push_back(VdbBookmark());
    VGridCore::OnAppendRowStored(row);
}

int VGridDbListBase::RowAdd(int row, int count, int flags)
{
    if (!RowCanAdd(row, flags) || count <= 0)
        return 0;
    // Flag 4 stores the new rows at once, one record each; without it they get null bookmarks and
    // reach the database through RecordSave.
    if (flags & 4) {
        long anchor = 0;
        GetInsertAfterId(row, anchor);
        int made = 0;
        for (; made < count; ++made) {
            try {
                AddNewAfterId(anchor);
                dbUpdate();
            } catch (const std::exception &e) {
                dbCancelQuietly();
                EDITError(e);
                break;
            }
            // Each new record is the anchor of the next, which keeps them in the order of their
            // rows; three rows added after id 7 follow 7 one behind the other.
            anchor = m_pRecordset->GetIdValue();
            const VdbBookmark bm = m_pRecordset->GetBookmark(anchor);
            RowsInsert(row + made, {bm});
            Advise(VSinkServer::ItemAdd, anchor);
            OnItemAddRow(bm);
        }
        // After a failure the rows already stored stay, and the grid is given just their number.
        // Flag 4 has been dealt with by then and is not passed on.
        count = made;
        flags &= ~4;
        if (!count)
            return 0;
    } else {
        RowsInsert(row, std::vector<VdbBookmark>(size_t(count)));
    }
    return RowAddInternal(row, count, flags);
}

// --- removing ---

void VGridDbListBase::OnRowRemoveProgressSetRange(int, int count)
{
    ProgressAddRange(count);
}

// Deletes records one by one but takes rows out of the grid in runs, so a block without refusals
// costs a single grid removal. A row that cannot go ends the run before it and stays. The answer
// is the number of rows that left the grid.
int VGridDbListBase::RowRemove(int first, int count, int redraw)
{
    if (count <= 0 || first < 1)
        return 0;
    int last = std::min(first + count - 1, RowGetCount());
    int runStart = first;
    int removed = 0;
    // Removes the rows from..to from m_rows and the grid and answers their number; an empty run,
    // with to below from, answers 0 and touches nothing.
    auto takeRun = [&](int from, int to) {
        const int n = to - from + 1;
        if (n <= 0)
            return 0;
        RowsErase(from, n);
        RowRemoveInternal(from, n, redraw);
        return n;
    };
    for (int r = first; r <= last; ++r) {
        bool ok = RowCanRemove(r) != 0;
        const VdbBookmark bm = RowGetBookmark(r);
        if (ok && !bm.IsNull()) {
            try {
                // Listeners and the item hook are called before the delete, while the record can
                // still be reached by its bookmark.
                Advise(VSinkServer::ItemRemove, m_pRecordset->GetId(bm));
                OnItemDeleteRow(bm);
                if (dbMove(r, 1) && !m_pRecordset->Delete())
                    ok = false;
            } catch (const VUserException &) {
                ok = false; // the user was told already
            } catch (const std::exception &e) {
                EDITError(e);
                ok = false;
            }
            // The row stays in the grid until its run is taken, so its bookmark is cleared now and
            // no longer points to the deleted record.
            if (ok)
                m_rows[size_t(r - 1)] = VdbBookmark();
        }
        if (!ok) {
            // Taking the run shifts the rows below up, and r and last must follow. Removing 1 to 5
            // with row 3 refused: rows 1 and 2 go, n is 2, r becomes 1 and last 3, and the new run
            // starts at row 2, which was row 4.
            const int n = takeRun(runStart, r - 1);
            OnRowRemoveProgressStepIt(-n);
            removed += n;
            r -= n;
            last -= n;
            runStart = r + 1;
        }
        OnRowRemoveProgressStepIt(1);
        if (m_pProgress && m_pProgress->CheckCancel()) {
            // Cancelling stops further deletes, but rows up to r are already handled, so the final
            // run still has to take them out of the grid.
            last = r;
            break;
        }
    }
    const int total = removed + takeRun(runStart, last);
    if (total >= 1)
        Advise(VSinkServer::ItemRemoveEnd, 0);
    return total;
}

// --- moving ---

int VGridDbListBase::RowCanUp(int row)
{
    return (RowGetDefaultAttrib() & attrMove) && row >= 2 && row <= RowGetCount() && !RowGetBookmark(row).IsNull() ? 1 : 0;
}

// Both rows need a stored record, because RowShift names the two by their ids.
int VGridDbListBase::RowCanDown(int row)
{
    return (RowGetDefaultAttrib() & attrMove) && row >= 1 && row < RowGetCount() && !RowGetBookmark(row).IsNull()
                   && !RowGetBookmark(row + 1).IsNull()
               ? 1
               : 0;
}

// Moves the row in m_rows and the grid without touching the database. The target counts after the
// removal: row 2 moved to 3 is erased first, the old row 3 becomes 2, and the insert at 3 lands
// behind it.
void VGridDbListBase::RowMove(int row, int to)
{
    const VdbBookmark bm = RowGetBookmark(row);
    RowsErase(row, 1);
    RowRemoveInternal(row, 1, 1);
    RowsInsert(to, {bm});
    RowAddInternal(to, 1, 0);
}

int VGridDbListBase::RowUp(int row)
{
    return RowCanUp(row) ? RowShift(row, row - 1) : 0;
}

int VGridDbListBase::RowDown(int row)
{
    return RowCanDown(row) ? RowShift(row, row + 1) : 0;
}

int VGridDbListBase::RowShift(int row, int to)
{
    const int col = GetCurrentCol();
    // The focus leaves before row numbers change; if it cannot, nothing has been moved yet. The
    // column is remembered so that the focus returns to the same cell of the moved row.
    if (!MoveFocus(rowNone, rowNone, 1, 1, 0))
        return 0;
    const VdbBookmark bm = RowGetBookmark(row);
    try {
        // Up: the row above goes after this one. Down: this one goes after
        // the row below.
        const bool moved = to < row ? MoveItemAfter(RowGetId(to), RowGetId(row)) : MoveItemAfter(RowGetId(row), RowGetId(to));
        if (!moved)
            return 0;
    } catch (const VException &e) {
        e.ReportError();
        return 0;
    }
    RowMove(row, to);
    Advise(VSinkServer::ItemReparent, m_pRecordset->GetId(bm));
    OnItemMoveRow(bm);
    UpdateGrid(0);
    MoveFocus(to, col);
    return 1;
}

void VGridDbListBase::OnRowTrackMenuLoad(QList<int> &commands, int row)
{
    VGridCore::OnRowTrackMenuLoad(commands, row);
    commands << 0 << cmdRowUp << cmdRowDown << cmdRowLeft << cmdRowRight << cmdRowAddSub;
}

int VGridDbListBase::OnRowCanCommand(int id, int row)
{
    switch (id) {
    case cmdRowRight:
    case cmdRowAddSub:
    case cmdRowLeft:
        return 0; // tree commands: shown, never enabled
    case cmdRowUp:
        return RowCanUp(row);
    case cmdRowDown:
        return RowCanDown(row);
    default:
        return VGridCore::OnRowCanCommand(id, row);
    }
}

int VGridDbListBase::OnRowCommand(int id, int row)
{
    switch (id) {
    case cmdRowRight:
    case cmdRowAddSub:
    case cmdRowLeft:
        return 0;
    case cmdRowUp:
        return RowUp(row);
    case cmdRowDown:
        return RowDown(row);
    default:
        return VGridCore::OnRowCommand(id, row);
    }
}

// --- row transfer ---

VdbRecordset *VGridDbListBase::DataOpenSourceRs(VArchive &, VdbDatabase *, int, long, qint32 &)
{
    return nullptr;
}

void VGridDbListBase::DataCloseSource(qint32) {}

long VGridDbListBase::DataCopyItemRs(qint32, VdbRecordset *, VdbBookmark, long, int &)
{
    return 0;
}

int VGridDbListBase::DataBegin(qint32, const QList<long> &)
{
    return 1;
}

// A grid without a clipboard format offers no row intake of its own and leaves the answer to the
// base.
int VGridDbListBase::RowHasData(VGridDataObject &data)
{
    if (GetClipboardFormat())
        data.SetInsertDataAvailable(GetClipboardMime(), 1, 1);
    return VGridCore::RowHasData(data);
}

void VGridDbListBase::OnRowDataSaveBegin(VGridDataObject &data)
{
    VGridCore::OnRowDataSaveBegin(data);
    // The rows travel as references only.
    data.MarkOff(VGridDataObject::TextMime());
    // Without an open recordset the references carry no database and archive 0.
    const bool open = m_pRecordset && m_pRecordset->IsOpen();
    m_refs.Begin(data, GetClipboardMime(), open ? m_pRecordset->GetDatabase() : nullptr,
                 open ? qint32(m_pRecordset->GetArchiveDefault()) : 0, [this](VArchive &ar) { OnRowDataStreamHead(ar); });
}

void VGridDbListBase::OnRowDataSave(int row, VGridDataObject &data)
{
    VGridCore::OnRowDataSave(row, data);
    const VdbBookmark bm = RowGetBookmark(row);
    // A row not stored yet has no id to refer to and is left out.
    if (m_refs.IsActive() && !bm.IsNull())
        m_refs.Add(m_pRecordset->GetId(bm));
}

void VGridDbListBase::OnRowDataSaveEnd(VGridDataObject &data)
{
    m_refs.End(data, GetClipboardMime());
    VGridCore::OnRowDataSaveEnd(data);
}

int VGridDbListBase::RowDataLoad(VGridDataObject &data)
{
    // Data without this grid's own format goes to the base.
    const QString mime = GetClipboardMime();
    if (mime.isEmpty() || !data.HasFormat(mime))
        return VGridCore::RowDataLoad(data);
    return Intake(data);
}

// Takes dropped or pasted row references into the list, in one transaction. Each id is copied
// through DataCopyItemRs, or moved when it comes from the same archive with the move effect;
// target and anchor advance together, so the rows arrive in the order of the ids. Answers the
// effect done, or 0 when refused, cancelled by the copy hook or failed.
int VGridDbListBase::Intake(VGridDataObject &data)
{
    VdbDatabase *targetDb = m_pRecordset ? m_pRecordset->GetDatabase() : nullptr;
    if (!targetDb || !m_pRecordset->IsOpen())
        return 0;
    int target = data.GetTargetRow();
    // Without a valid target row the records go to the end of the list.
    if (!RowIsValid(target))
        target = HasAppendRow() ? RowGetAppend() : RowGetCount() + 1;
    const int effect = data.AskDropEffect();
    if (!effect)
        return 0;
    QByteArray bytes = data.GetData(GetClipboardMime());
    if (bytes.isEmpty())
        return 0;

    int result = effect;
    bool changed = false; // rows or the database may differ from before
    VdbDatabase sourceDb;
    try {
        VArchive ar(&bytes, VArchive::load);
        qint32 archive = 0;
        VdbDatabase *source = VGridDataRowRefs::ReadHead(ar, sourceDb, targetDb, archive);
        const bool sameArchive = source == targetDb && archive == m_pRecordset->GetArchiveDefault();
        VdbTransaction trans(targetDb);
        qint32 context = 0;
        // The stream stands behind the head here, and the ids are read from it next, so an
        // override must read exactly what OnRowDataStreamHead wrote.
        VdbRecordset *src = DataOpenSourceRs(ar, source, sameArchive ? 1 : 0, long(archive), context);
        // A move between different databases or archives is carried out as a copy.
        const bool move = sameArchive && effect == VGridDataObject::effectMove;
        if (!src)
            return 0;
        try {
            const QList<long> ids =
                VGridDataRowRefs::ReadIds(ar, maxTransferRows, Resource().LoadString(txtTransferRefused));
            if (DataBegin(context, ids)) {
                std::unique_ptr<VProgress> progress(CreateProgress(Resource().LoadString(txtTransferTitle)));
                progress->SetRange(1, ids.size());
                long anchor = 0;
                GetInsertAfterId(target, anchor);
                for (long id : std::as_const(ids)) {
                    try {
                        const VdbBookmark item = src->GetBookmark(id);
                        // A null bookmark selects the copy: it is null when copying, and also when
                        // a moved id is not found in this recordset.
                        const VdbBookmark here = move ? m_pRecordset->GetBookmark(id) : VdbBookmark();
                        if (!item.IsNull() && here.IsNull()) {
                            int cancel = 0;
                            const long made = DataCopyItemRs(context, src, item, anchor, cancel);
                            if (cancel) {
                                result = 0;
                                break;
                            }
                            if (made) {
                                changed = true;
                                RowsInsert(target, {m_pRecordset->GetBookmark(made)});
                                RowAddInternal(target, 1, 0);
                                ++target;
                                anchor = made;
                            }
                        } else if (!here.IsNull() && MoveItemAfter(id, anchor)) {
                            changed = true;
                            const int old = RowFind(here);
                            if (old != rowNone) {
                                RowsErase(old, 1);
                                RowRemoveInternal(old, 1, 0);
                                // Taking out a row above the target shifts the target up. Moving
                                // row 2 to target 4: the erase makes target 3, the insert at 3
                                // puts the row behind the old row 3, and target goes on to 4.
                                if (old < target)
                                    --target;
                            }
                            RowsInsert(target, {here});
                            RowAddInternal(target, 1, 0);
                            ++target;
                            anchor = id;
                        }
                    } catch (const VException &) {
                        // One id that cannot be taken leaves the others.
                    }
                    progress->StepIt();
                    if (progress->CheckCancel())
                        break; // the rows done so far stay
                }
            }
        } catch (...) {
            // The source is closed on failure as well, before the error goes on to the outer
            // handler, which shows it.
            DataCloseSource(context);
            throw;
        }
        DataCloseSource(context);
        if (result)
            trans.CommitTrans();
    } catch (const std::exception &e) {
        EDITError(e);
        result = 0;
    }
    // The transaction object has ended with the block above, so this reload reads the state after
    // it. It also drops grid rows inserted before the failure or cancel.
    if (!result && changed) {
        // Nothing was kept: the list and the grid read the database again.
        try {
            m_pRecordset->ResyncAll();
        } catch (const std::exception &e) {
            EDITError(e);
        }
        SetRecordset(m_pRecordset, m_loadAttributes);
    }
    Invalidate();
    return result;
}
