#include "VGridDbTreeBase.h"
#include "VGridDataObject.h"
#include "VGridDbColumn.h"

#include "VdbRecordset.h"
#include "VException.h"
#include "VProgress.h"

#include <algorithm>
#include <functional>

VGridDbTreeBase::VGridDbTreeBase() = default;
VGridDbTreeBase::~VGridDbTreeBase() = default;

long VGridDbTreeBase::IdOf(VdbBookmark bm) const
{
    return bm.IsNull() ? 0 : m_pRecordset->GetId(bm);
}

bool VGridDbTreeBase::IsExpanded(VdbBookmark bm) const
{
    return !bm.IsNull() && (m_pRecordset->GetViewAttrib(bm) & attrExpanded);
}

int VGridDbTreeBase::VisibleSubtree(VdbBookmark bm) const
{
    if (!IsExpanded(bm))
        return 0;
    int n = 0;
    for (VdbBookmark c = m_pRecordset->GetFirstChild(bm); !c.IsNull(); c = m_pRecordset->GetNext(c))
        if (const_cast<VGridDbTreeBase *>(this)->OnTreeLoadFilterChildRow(c))
            n += 1 + VisibleSubtree(c);
    return n;
}

void VGridDbTreeBase::FillSubtree(VdbBookmark bm, std::vector<VdbBookmark> &out) const
{
    if (!IsExpanded(bm))
        return;
    for (VdbBookmark c = m_pRecordset->GetFirstChild(bm); !c.IsNull(); c = m_pRecordset->GetNext(c)) {
        if (!const_cast<VGridDbTreeBase *>(this)->OnTreeLoadFilterChildRow(c))
            continue;
        out.push_back(c);
        FillSubtree(c, out);
    }
}

void VGridDbTreeBase::SetExpandedDeep(VdbBookmark bm, bool expanded)
{
    if (m_pRecordset->GetFirstChild(bm).IsNull())
        return;
    const int a = m_pRecordset->GetViewAttrib(bm);
    m_pRecordset->SetViewAttrib(bm, expanded ? (a | attrExpanded) : (a & ~attrExpanded));
    for (VdbBookmark c = m_pRecordset->GetFirstChild(bm); !c.IsNull(); c = m_pRecordset->GetNext(c))
        SetExpandedDeep(c, expanded);
}

// --- loading ---

int VGridDbTreeBase::OnTreeLoadFilterRow(VdbBookmark bm)
{
    return RowFilterMatchBookmark(bm) ? 1 : 0;
}

void VGridDbTreeBase::TreeAddNew(long afterId)
{
    m_pRecordset->AddNewAfter(afterId);
}

void VGridDbTreeBase::TreeMoveId(long id)
{
    m_pRecordset->Move(id);
}

int VGridDbTreeBase::TreeLoad(VdbRecordset *recordset, unsigned attributes)
{
    m_loadAttributes = attributes;
    const int kept = BeginLoad(recordset, attributes);
    if (!recordset || !recordset->IsOpen())
        return EndLoadEmpty(kept);
    for (VdbBookmark bm = recordset->GetFirst(); !bm.IsNull(); bm = recordset->GetNext(bm)) {
        try {
            if (OnTreeLoadFilterRow(bm)) {
                m_rows.push_back(bm);
                FillSubtree(bm, m_rows);
            }
        } catch (const std::exception &) {
            // One unreadable item leaves the others shown.
        }
    }
    try {
        return EndLoad(kept);
    } catch (const std::exception &e) {
        EDITError(e);
        return EndLoadEmpty(kept);
    }
}

void VGridDbTreeBase::RowFilterUpdate()
{
    TreeLoad(m_pRecordset, m_loadAttributes);
}

// --- tree words ---

int VGridDbTreeBase::TreeAttrib(int row, VdbBookmark bm)
{
    const int level = m_pRecordset->GetLevel(bm);
    int word = std::min(level, 255);
    if (IsExpanded(bm))
        word |= treeExpanded;
    if (!m_pRecordset->GetFirstChild(bm).IsNull())
        word |= treeHasChildren;
    if (level > 0) {
        const bool nextRowEmpty = row + 1 <= RowGetTotal() && RowGetBookmark(row + 1).IsNull();
        if (!m_pRecordset->GetNext(bm).IsNull() || nextRowEmpty)
            word |= treeLineBelow;
    }
    int depth = level - 1;
    for (VdbBookmark a = m_pRecordset->GetParent(bm); !a.IsNull(); a = m_pRecordset->GetParent(a), --depth) {
        // The top-level ancestor draws no line; words hold fifteen depths.
        if (depth > 0 && depth < 15 && !m_pRecordset->GetNext(a).IsNull())
            word |= 1 << (16 + depth);
    }
    return word;
}

int VGridDbTreeBase::OnTreeGetAttrib(int row)
{
    if (!m_pRecordset || !m_pRecordset->IsOpen() || !RowIsValid(row))
        return 0;
    const VdbBookmark bm = RowGetBookmark(row);
    if (!bm.IsNull())
        return TreeAttrib(row, bm);
    // The row being typed is drawn as a sibling of the row above it; its line
    // goes on below only when that row has a real sibling after it, so the
    // last row of the grid shows no connector into nothing.
    for (int r = row - 1; r >= 1; --r) {
        const VdbBookmark above = RowGetBookmark(r);
        if (above.IsNull())
            continue;
        int word = TreeAttrib(r, above) & ~(treeExpanded | treeHasChildren | treeLineBelow);
        if (!m_pRecordset->GetNext(above).IsNull())
            word |= treeLineBelow;
        return word;
    }
    return 0;
}

// --- expand and collapse ---

int VGridDbTreeBase::RowCanExpand(int row)
{
    const VdbBookmark bm = RowGetBookmark(row);
    return RowIsValid(row) && !bm.IsNull() && !IsExpanded(bm) && !m_pRecordset->GetFirstChild(bm).IsNull() ? 1 : 0;
}

int VGridDbTreeBase::RowExpand(int row, int redraw)
{
    if (!RowCanExpand(row))
        return 0;
    const VdbBookmark bm = RowGetBookmark(row);
    m_pRecordset->SetViewAttrib(bm, m_pRecordset->GetViewAttrib(bm) | attrExpanded);
    std::vector<VdbBookmark> sub;
    FillSubtree(bm, sub);
    RowsInsert(row + 1, sub);
    RowAddInternal(row + 1, int(sub.size()), 0);
    if (redraw)
        RowRedraw(row);
    return 1;
}

int VGridDbTreeBase::RowCanCollapse(int row)
{
    const VdbBookmark bm = RowGetBookmark(row);
    return RowIsValid(row) && !bm.IsNull() && IsExpanded(bm) && !m_pRecordset->GetFirstChild(bm).IsNull() ? 1 : 0;
}

int VGridDbTreeBase::RowCollapse(int row, int redraw)
{
    if (!RowCanCollapse(row) || !MoveFocus(rowNone, rowNone, 1, 1, 0))
        return 0;
    const VdbBookmark bm = RowGetBookmark(row);
    const int k = VisibleSubtree(bm);
    m_pRecordset->SetViewAttrib(bm, m_pRecordset->GetViewAttrib(bm) & ~attrExpanded);
    RowsErase(row + 1, k);
    RowRemoveInternal(row + 1, k, redraw);
    if (redraw)
        RowRedraw(row);
    return 1;
}

void VGridDbTreeBase::RowExpandAll(int redraw)
{
    if (!m_pRecordset || !MoveFocus(rowNone, rowNone, 1, 1, 0))
        return;
    BeginReset();
    for (int row = 1; row <= RowGetCount(); ++row) {
        const VdbBookmark bm = RowGetBookmark(row);
        if (bm.IsNull() || IsExpanded(bm) || m_pRecordset->GetFirstChild(bm).IsNull())
            continue;
        SetExpandedDeep(bm, true);
        std::vector<VdbBookmark> sub;
        FillSubtree(bm, sub);
        RowsInsert(row + 1, sub);
        RowAddInternal(row + 1, int(sub.size()), 0);
        row += int(sub.size());
    }
    EndReset();
    if (redraw)
        Invalidate();
}

void VGridDbTreeBase::RowCollapseAll(int redraw)
{
    if (!m_pRecordset || !MoveFocus(rowNone, rowNone, 1, 1, 0))
        return;
    BeginReset();
    for (int row = 1; row <= RowGetCount(); ++row) {
        const VdbBookmark bm = RowGetBookmark(row);
        if (bm.IsNull() || !IsExpanded(bm) || m_pRecordset->GetFirstChild(bm).IsNull())
            continue;
        const int k = VisibleSubtree(bm);
        SetExpandedDeep(bm, false);
        RowsErase(row + 1, k);
        RowRemoveInternal(row + 1, k, 0);
    }
    EndReset();
    if (redraw)
        Invalidate();
}

// --- adding ---

void VGridDbTreeBase::GetInsertPosition(int row, long &after, long &parent) const
{
    after = parent = 0;
    const VdbBookmark own = RowGetBookmark(row);
    VdbBookmark above;
    int r = row - 1;
    if (!own.IsNull() && row == 1)
        above = m_pRecordset->GetPrev(own);
    for (; above.IsNull() && r >= 1; --r)
        above = RowGetBookmark(r);
    if (!above.IsNull() && IsExpanded(above)) {
        parent = IdOf(above);
        return;
    }
    if (!above.IsNull()) {
        const VdbBookmark p = m_pRecordset->GetParent(above);
        parent = IdOf(p);
        // The append row goes after the last sibling; any other row keeps
        // the place it shows, right after the item above it.
        const bool append = own.IsNull() && RowGetState(row, stateAppend);
        after = append ? IdOf(p.IsNull() ? m_pRecordset->GetLast() : m_pRecordset->GetLastChild(p)) : IdOf(above);
        return;
    }
    if (own.IsNull() && m_pRecordset->GetCount() > 0)
        after = IdOf(m_pRecordset->GetLast());
}

long VGridDbTreeBase::StoreNew(long after, long parent, void *record)
{
    // The new record is stored once, with its values: a refused value leaves
    // no empty record behind.
    TreeAddNew(after);
    if (after == 0 && parent != 0)
        m_pRecordset->SetIdParentValue(parent);
    if (record)
        SaveColumns(record);
    dbUpdate();
    const long id = m_pRecordset->GetIdValue();
    if (after == 0) {
        const VdbBookmark p = m_pRecordset->GetBookmark(parent);
        const VdbBookmark first = parent ? m_pRecordset->GetFirstChild(p) : m_pRecordset->GetFirst();
        if (IdOf(first) != id)
            dbReParent(id, 0, parent);
        TreeMoveId(id);
    }
    return id;
}

int VGridDbTreeBase::RowAdd(int row, int count, int flags)
{
    if (!RowCanAdd(row, flags) || count <= 0)
        return 0;
    if (!(flags & 4)) {
        RowsInsert(row, std::vector<VdbBookmark>(size_t(count)));
    } else {
        long after = 0, parent = 0;
        GetInsertPosition(row, after, parent);
        int made = 0;
        for (; made < count; ++made) {
            try {
                after = StoreNew(after, parent, nullptr);
            } catch (const std::exception &e) {
                dbCancelQuietly();
                EDITError(e);
                break;
            }
            const VdbBookmark bm = m_pRecordset->GetBookmark(after);
            RowsInsert(row + made, {bm});
            OnTreeItemNewRow(bm);
        }
        count = made;
        flags &= ~4;
        if (count == 0)
            return 0;
    }
    const int n = RowAddInternal(row, count, flags);
    if (n > 0) {
        RowRedraw(row - 1);
        RowRedraw(row + n);
    }
    return n;
}

int VGridDbTreeBase::RowCanAddAfter(int row, int flags)
{
    const VdbBookmark bm = RowGetBookmark(row);
    return RowIsValid(row) && !bm.IsNull() && RowCanAdd(row + VisibleSubtree(bm) + 1, flags) ? 1 : 0;
}

int VGridDbTreeBase::RowAddAfter(int row, int count, int flags, int *firstRow)
{
    if (!RowCanAddAfter(row, flags))
        return 0;
    int p = row + VisibleSubtree(RowGetBookmark(row)) + 1;
    if (firstRow)
        *firstRow = p;
    int anchor = row;
    int added = 0;
    for (int i = 0; i < count && RowCanAdd(p, flags); ++i) {
        long id = 0;
        try {
            TreeAddNew(RowGetId(anchor));
            dbUpdate();
            id = m_pRecordset->GetIdValue();
        } catch (const std::exception &e) {
            dbCancelQuietly();
            EDITError(e);
            break;
        }
        const VdbBookmark bm = m_pRecordset->GetBookmark(id);
        RowsInsert(p, {bm});
        OnTreeItemNewRow(bm);
        RowAddInternal(p, 1, 0);
        anchor = p;
        ++p;
        ++added;
    }
    for (int r = std::max(anchor, 1); r <= p; ++r)
        RowRedraw(r);
    return added;
}

int VGridDbTreeBase::RowCanAddSub(int row)
{
    return RowCanAdd(row + 1, 4) && !RowGetBookmark(row).IsNull() ? 1 : 0;
}

int VGridDbTreeBase::RowAddSub(int row)
{
    if (!RowCanAddSub(row))
        return 0;
    RowExpand(row, 1);
    const VdbBookmark parentBm = RowGetBookmark(row);
    m_pRecordset->SetViewAttrib(parentBm, m_pRecordset->GetViewAttrib(parentBm) | attrExpanded);
    if (!RowCanAdd(row + 1, 4))
        return 0;
    long id = 0;
    try {
        id = StoreNew(0, IdOf(parentBm), nullptr);
    } catch (const std::exception &e) {
        dbCancelQuietly();
        EDITError(e);
        return 0;
    }
    const VdbBookmark bm = m_pRecordset->GetBookmark(id);
    RowsInsert(row + 1, {bm});
    OnTreeItemNewRow(bm);
    RowAddInternal(row + 1, 1, 0);
    RowRedraw(row);
    if (RowGetState(row + 2, stateNew))
        RowRedraw(row + 2);
    return 1;
}

int VGridDbTreeBase::RecordSave(int row, void *record)
{
    const VdbBookmark bm = RowGetBookmark(row);
    try {
        if (bm.IsNull()) {
            long after = 0, parent = 0;
            GetInsertPosition(row, after, parent);
            const long id = StoreNew(after, parent, record);
            const VdbBookmark made = m_pRecordset->GetBookmark(id);
            if (size_t(row) <= m_rows.size())
                m_rows[size_t(row - 1)] = made;
            OnTreeItemNewRow(made);
            return 1;
        }
        if (!dbMove(row, 1))
            return 0;
        dbEdit();
        SaveColumns(record);
        dbUpdate();
        OnTreeItemUpdateRow(bm);
        return 1;
    } catch (const std::exception &e) {
        dbCancelQuietly();
        EDITError(e);
        return 0;
    }
}

void VGridDbTreeBase::OnAppendRowStored(int row)
{
    // The append row keeps its null entry at the end of the list.
    if (size_t(row) == m_rows.size())
        m_rows.push_back(VdbBookmark());
    VGridCore::OnAppendRowStored(row);
}

// --- removing ---

void VGridDbTreeBase::OnRowRemoveProgressSetRange(int row, int count)
{
    ProgressAddRange(count + VisibleSubtree(RowGetBookmark(row + count - 1)));
}

int VGridDbTreeBase::RowRemove(int first, int count, int redraw)
{
    if (count <= 0 || first < 1)
        return 0;
    int last = std::min(first + count - 1, RowGetCount());
    last += VisibleSubtree(RowGetBookmark(last));
    last = std::min(last, RowGetCount());
    int runStart = first;
    int total = 0;
    auto takeRun = [&](int from, int to) {
        const int n = to - from + 1;
        if (n <= 0)
            return 0;
        RowsErase(from, n);
        RowRemoveInternal(from, n, redraw);
        if (redraw && from > 1)
            RowRedraw(from - 1);
        return n;
    };
    for (int p = first; p <= last; ++p) {
        bool ok = RowCanRemove(p) != 0;
        const VdbBookmark bm = RowGetBookmark(p);
        const int k = VisibleSubtree(bm);
        if (ok && !bm.IsNull()) {
            try {
                OnTreeItemDeleteRow(bm);
                if (dbMove(p, 0) && !m_pRecordset->Delete())
                    ok = false; // the table refused; its hook told the user
            } catch (const std::exception &e) {
                EDITError(e);
                ok = false;
            }
            if (ok)
                std::fill(m_rows.begin() + (p - 1), m_rows.begin() + std::min<qsizetype>(p + k, qsizetype(m_rows.size())), VdbBookmark());
        }
        if (!ok) {
            const int n = takeRun(runStart, p - 1);
            OnRowRemoveProgressStepIt(-n);
            total += n;
            p -= n;
            last -= n;
            runStart = p + 1;
        } else {
            p += k;
            OnRowRemoveProgressStepIt(k);
        }
        OnRowRemoveProgressStepIt(1);
        if (m_pProgress && m_pProgress->CheckCancel()) {
            last = std::min(p, last);
            break;
        }
    }
    total += takeRun(runStart, last);
    if (redraw)
        Invalidate();
    return total;
}

// --- moving ---

std::vector<VdbBookmark> VGridDbTreeBase::TakeBlock(int row)
{
    const int n = 1 + VisibleSubtree(RowGetBookmark(row));
    std::vector<VdbBookmark> block(m_rows.begin() + (row - 1), m_rows.begin() + (row - 1 + n));
    RowsErase(row, n);
    RowRemoveInternal(row, n, 0);
    return block;
}

void VGridDbTreeBase::PutBlock(int row, const std::vector<VdbBookmark> &block)
{
    RowsInsert(row, block);
    RowAddInternal(row, int(block.size()), 0);
}

int VGridDbTreeBase::RowCanUp(int row)
{
    const VdbBookmark bm = RowGetBookmark(row);
    return (RowGetAttrib() & attrMove) && !bm.IsNull() && !m_pRecordset->GetPrev(bm).IsNull() ? 1 : 0;
}

int VGridDbTreeBase::RowCanDown(int row)
{
    const VdbBookmark bm = RowGetBookmark(row);
    return (RowGetAttrib() & attrMove) && !bm.IsNull() && !m_pRecordset->GetNext(bm).IsNull() ? 1 : 0;
}

int VGridDbTreeBase::RowCanLeft(int row)
{
    const VdbBookmark bm = RowGetBookmark(row);
    return (RowGetAttrib() & attrMove) && !bm.IsNull() && !m_pRecordset->GetParent(bm).IsNull() ? 1 : 0;
}

int VGridDbTreeBase::RowCanRight(int row)
{
    return RowCanUp(row);
}

int VGridDbTreeBase::RunMove(int row, const std::function<void()> &change, const std::function<void()> &place)
{
    const int col = GetCurrentCol();
    const VdbBookmark bm = RowGetBookmark(row);
    if (!MoveFocus(rowNone, rowNone, 1, 1, 0))
        return 0;
    try {
        change();
    } catch (const VException &e) {
        e.ReportError();
        return 0;
    }
    place();
    OnTreeItemMoveRow(bm);
    MoveFocus(RowFind(bm), col);
    Invalidate();
    return 1;
}

int VGridDbTreeBase::RowUp(int row)
{
    if (!RowCanUp(row))
        return 0;
    const VdbBookmark bm = RowGetBookmark(row);
    const VdbBookmark prev = m_pRecordset->GetPrev(bm);
    const int prevRow = row - 1 - VisibleSubtree(prev);
    // The previous sibling goes after the item: the item moves up.
    return RunMove(
        row, [&] { dbReParent(IdOf(prev), IdOf(bm), IdOf(m_pRecordset->GetParent(bm))); },
        [&] { PutBlock(prevRow, TakeBlock(row)); });
}

int VGridDbTreeBase::RowDown(int row)
{
    if (!RowCanDown(row))
        return 0;
    const VdbBookmark bm = RowGetBookmark(row);
    const VdbBookmark next = m_pRecordset->GetNext(bm);
    return RunMove(
        row, [&] { dbReParent(IdOf(bm), IdOf(next), IdOf(m_pRecordset->GetParent(bm))); },
        [&] {
            std::vector<VdbBookmark> block = TakeBlock(row);
            // The next sibling now stands at row.
            PutBlock(row + 1 + VisibleSubtree(next), block);
        });
}

int VGridDbTreeBase::RowLeft(int row)
{
    if (!RowCanLeft(row))
        return 0;
    const VdbBookmark bm = RowGetBookmark(row);
    const VdbBookmark parent = m_pRecordset->GetParent(bm);
    return RunMove(
        row, [&] { dbReParent(IdOf(bm), IdOf(parent), IdOf(m_pRecordset->GetParent(parent))); },
        [&] {
            std::vector<VdbBookmark> block = TakeBlock(row);
            PutBlock(RowFind(parent) + 1 + VisibleSubtree(parent), block);
        });
}

int VGridDbTreeBase::RowRight(int row)
{
    if (!RowCanRight(row))
        return 0;
    const VdbBookmark bm = RowGetBookmark(row);
    const VdbBookmark prev = m_pRecordset->GetPrev(bm);
    const bool prevOpen = IsExpanded(prev);
    return RunMove(
        row, [&] { dbReParent(IdOf(bm), IdOf(m_pRecordset->GetLastChild(prev)), IdOf(prev)); },
        [&] {
            if (prevOpen)
                return; // the block already stands at the end of the open sibling
            // The block leaves its place and shows again inside the opened sibling.
            TakeBlock(row);
            RowExpand(RowFind(prev), 1);
        });
}

// --- menus ---

void VGridDbTreeBase::OnRowTrackMenuLoad(QList<int> &commands, int row)
{
    VGridCore::OnRowTrackMenuLoad(commands, row);
    commands << 0 << cmdRowAddAfter << cmdRowAddSub << 0 << cmdRowUp << cmdRowDown << cmdRowLeft << cmdRowRight;
}

void VGridDbTreeBase::OnHeadTrackMenuLoad(QList<int> &commands)
{
    commands << cmdExpandAll << cmdCollapseAll << 0;
    VGridCore::OnHeadTrackMenuLoad(commands);
}

int VGridDbTreeBase::OnRowCanCommand(int id, int row)
{
    switch (id) {
    case cmdRowRight:
        return RowCanRight(row);
    case cmdRowAddSub:
        return RowCanAddSub(row);
    case cmdRowAddAfter:
        return RowCanAddAfter(row, 4);
    case cmdRowLeft:
        return RowCanLeft(row);
    case cmdRowDown:
        return RowCanDown(row);
    case cmdRowUp:
        return RowCanUp(row);
    default:
        return VGridCore::OnRowCanCommand(id, row);
    }
}

int VGridDbTreeBase::OnRowCommand(int id, int row)
{
    switch (id) {
    case cmdRowRight:
        return RowRight(row);
    case cmdRowLeft:
        return RowLeft(row);
    case cmdRowDown:
        return RowDown(row);
    case cmdRowUp:
        return RowUp(row);
    case cmdRowAddSub: {
        if (!RowCanAdd(row + 1, 4))
            return VGridCore::OnRowCommand(id, row);
        const int col = GetCurrentCol();
        if (!MoveFocus(rowNone, rowNone, 1, 1, 0))
            return 0;
        if (!RowAddSub(row))
            return 0;
        UpdateGrid(0);
        MoveFocus(row + 1, col);
        return 1;
    }
    case cmdRowAddAfter: {
        const int col = GetCurrentCol();
        if (!MoveFocus(rowNone, rowNone, 1, 1, 0))
            return 0;
        int first = 0;
        if (!RowAddAfter(row, 1, 4, &first))
            return 0;
        MoveFocus(first, col);
        return 1;
    }
    default:
        return VGridCore::OnRowCommand(id, row);
    }
}

int VGridDbTreeBase::OnHeadCanCommand(int id)
{
    if (id == cmdExpandAll || id == cmdCollapseAll)
        return 1;
    return VGridCore::OnHeadCanCommand(id);
}

int VGridDbTreeBase::OnHeadCommand(int id)
{
    if (id == cmdExpandAll) {
        RowExpandAll(1);
        return 1;
    }
    if (id == cmdCollapseAll) {
        RowCollapseAll(1);
        return 1;
    }
    return VGridCore::OnHeadCommand(id);
}

// --- clipboard and drop ---

int VGridDbTreeBase::RowHasData(VGridDataObject &data)
{
    if (GetClipboardFormat())
        data.SetInsertDataAvailable(GetClipboardMime(), 1, 1);
    return VGridCore::RowHasData(data);
}

int VGridDbTreeBase::RowDataLoad(VGridDataObject &data)
{
    const QString mime = GetClipboardMime();
    if (mime.isEmpty() || !data.HasFormat(mime))
        return VGridCore::RowDataLoad(data);
    if (!data.AskDropEffect() || data.GetData(mime).isEmpty())
        return 0;
    // Only a derived grid knows how to take its own records in.
    return OnTreeDataOpenRow(data) ? 0 : 0;
}
