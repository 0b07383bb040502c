/*
 * Holds the rows, columns, focus, selection and record buffers of a grid and reports changes to an
 * attached view, row insertions and removals as a pair of calls around the change. A value reaches
 * a cell through RecordFetch, which finds or builds the row's buffer, and then DataExchange, which
 * a derived grid overrides to fill the VGridData. An edit comes back through CellSetEdit, which
 * marks the buffer as modified, and CommitRow, which hands it to RecordSave. ShiftRows renumbers
 * buffers, selection, focus and edit row together. While a reset is open the change notices are
 * held back, and the outermost EndReset announces them as one.
 */
#include "VGridCore.h"
#include "VGridCoreView.h"
#include "VGridDataObject.h"

#include "VProgress.h"
#include "VPrompt.h"
#include "VRegisteredNames.h"
#include "VRegistry.h"
#include "VResourceLanguage.h"
#include "VUserException.h"

#include <algorithm>

namespace {

// Numbers of the texts in the VGrid resource. The menu command ids are looked up in the same
// resource by CommandText, so a new text must not take the number of a command.
enum CoreText {
    txtRowRemoveConfirm = 100,
    txtRowRemoveTitle = 101,
    txtRowRemoveStep = 102,
    txtDataNotNull = 103,
    txtFilterTip = 104,
};

const QString kLayoutSection = QStringLiteral("VGridLayout");
// Unchanged record buffers kept for painting; the rest are built again.
constexpr size_t kRecordCache = 512;

} // namespace

const VResourceLanguage &VGridCore::Resource()
{
    // Built on the first call, so the static resource strings below, and static objects elsewhere
    // that call Resource, get a finished object whatever the order of static initialisation.
    static const VResourceLanguage r(QStringLiteral("VGrid"));
    return r;
}

const VResourceString VGridCore::s_resRowRemoveConfirm(VGridCore::Resource(), txtRowRemoveConfirm);
const VResourceString VGridCore::s_resRowRemoveTitle(VGridCore::Resource(), txtRowRemoveTitle);
const VResourceString VGridCore::s_resRowRemoveStep(VGridCore::Resource(), txtRowRemoveStep);
const VResourceString VGridCore::s_resDataNotNull(VGridCore::Resource(), txtDataNotNull);

VGridCore::VGridCore() = default;

// Resets nest: two calls take the depth 0 to 1 to 2 and the view hears of the first only; the
// matching EndReset calls go 2 to 1 in silence and announce at 1 to 0. Each call needs its
// EndReset, or the view's notices stay held back.
void VGridCore::BeginReset()
{
    if (m_resetDepth++ == 0 && m_view)
        m_view->GridAboutToReset();
}

void VGridCore::EndReset()
{
    if (--m_resetDepth == 0 && m_view)
        m_view->GridReset();
}

// The derived part of the grid is already gone here, so RecordDestroy would run in this class's
// version. A derived grid whose buffers hold more than raw memory must call RecordUse(0) from its
// own destructor.
VGridCore::~VGridCore()
{
    // A window may outlive its engine (its owner frees the engine first).
    if (m_view)
        m_view->GridDestroyed();
    // Owners free their buffers first (RecordUse (0)); what is left has no
    // column to destruct it any more.
    for (auto &r : m_records)
        ::operator delete(r.second.buffer);
}

// --- columns ---

int VGridCore::ColAdd(int id, const QString &title, int width, int flags)
{
    VGridColumn c;
    c.id = id;
    c.title = title;
    c.width = width;
    c.flags = flags;
    m_cols.push_back(c);
    if (m_view && !m_resetDepth)
        m_view->GridColumnsChanged();
    // The new column goes to the end, so its index is the count less one.
    return int(m_cols.size()) - 1;
}

// The string's number serves as the column's id as well, so a text used for two columns would give
// both the same id, and ColFind answers the first.
int VGridCore::ColAdd(const VResourceLanguage &module, int stringId, int width, int flags)
{
    return ColAdd(stringId, module.LoadString(stringId), width, flags);
}

int VGridCore::ColFind(int id) const
{
    for (size_t i = 0; i < m_cols.size(); ++i)
        if (m_cols[i].id == id)
            return int(i);
    return -1;
}

void VGridCore::ColSetWidth(int col, int width)
{
    if (col >= 0 && col < ColGetCount())
        m_cols[size_t(col)].width = width;
}

void VGridCore::ColSetKind(int col, int kind)
{
    if (col >= 0 && col < ColGetCount())
        m_cols[size_t(col)].kind = kind;
}

void VGridCore::ColSetTitle(int col, const QString &title)
{
    // An unchanged title returns early, which spares the view a header update.
    if (col < 0 || col >= ColGetCount() || m_cols[size_t(col)].title == title)
        return;
    m_cols[size_t(col)].title = title;
    if (m_view && !m_resetDepth)
        m_view->GridHeaderChanged();
}

void VGridCore::ColSetHidden(int col, bool hidden)
{
    if (col < 0 || col >= ColGetCount() || m_cols[size_t(col)].IsHidden() == hidden)
        return;
    int &flags = m_cols[size_t(col)].flags;
    flags = hidden ? (flags | VGridColumn::flagHidden) : (flags & ~VGridColumn::flagHidden);
    if (m_view && !m_resetDepth)
        m_view->GridColumnsChanged();
}

void VGridCore::ColRemove(int col, int)
{
    if (col < 0 || col >= ColGetCount())
        return;
    m_cols.erase(m_cols.begin() + col);
    if (m_view && !m_resetDepth)
        m_view->GridColumnsChanged();
}

// The place counts after the column was taken out. With columns A B C D, a move from 0 to 2 first
// leaves B C D and then gives B C A D. A bad index or a move onto itself changes nothing.
void VGridCore::OnColMove(int from, int to)
{
    if (from == to || from < 0 || to < 0 || from >= ColGetCount() || to >= ColGetCount())
        return;
    VGridColumn c = m_cols[size_t(from)];
    m_cols.erase(m_cols.begin() + from);
    m_cols.insert(m_cols.begin() + to, c);
    if (m_view && !m_resetDepth)
        m_view->GridColumnsChanged();
}

// --- rows ---

void VGridCore::RowSetRange(int first, int last)
{
    BeginReset();
    // Buffers go whether modified or not: changes that were not stored are lost, so a caller that
    // wants them calls CommitRow first.
    for (auto &r : m_records)
        RecordDestroy(r.first, r.second.buffer);
    m_records.clear();
    // Just the length of the range counts, since rows are numbered from 1 here: 3..7 gives rows
    // 1..5, and 1..0 gives an empty grid.
    m_rowCount = std::max(0, last - first + 1);
    m_selection.clear();
    // The focus keeps its row number while that row still exists, the append row included.
    // OnSetRow is not called, although the record under the focus may be another one.
    if (m_focusRow != rowNone && !RowIsValid(m_focusRow))
        m_focusRow = rowNone;
    m_editActive = false;
    EndReset();
}

// Renumbers everything kept by row number. A positive delta opens that many rows at row; a
// negative one closes the gap of -delta rows starting there. The caller changes m_rowCount itself.
void VGridCore::ShiftRows(int row, int delta)
{
    // Buffers of the rows at and after row move by delta.
    std::map<int, Record> moved;
    // The shifted buffers are collected in a second map, because renumbering within the first
    // could land on the number of a row not yet visited.
    for (auto it = m_records.begin(); it != m_records.end();) {
        if (it->first >= row) {
            moved.emplace(it->first + delta, it->second);
            it = m_records.erase(it);
        } else {
            ++it;
        }
    }
    // merge skips numbers already taken, so the new ones must be free. That holds for a removal
    // because RowRemoveInternal has dropped the buffers of the removed rows beforehand.
    m_records.merge(moved);
    QList<QPair<int, int>> sel;
    for (auto r : std::as_const(m_selection)) {
        if (delta < 0) {
            // Rows row..row-delta-1 are gone.
            const int gone = row - delta - 1;
            // The last removed row is gone. Removing 3 and 4 gives row 3, delta -2, gone 4: the
            // range 4..7 becomes 3..5, 2..6 becomes 2..4, 2..4 becomes 2..2, and 4..4 disappears.
            auto drop = [&](int x) { return x > gone ? x + delta : (x >= row ? row : x); };
            if (r.first >= row && r.second <= gone)
                continue;
            r = {drop(r.first), r.second > gone ? r.second + delta : std::min(r.second, row - 1)};
            if (r.second < r.first)
                continue;
        } else {
            // Both ends are tested on their own, so rows inserted inside a range join it: two rows
            // at 4 turn 2..5 into 2..7, while a range starting at 4 moves down whole.
            if (r.first >= row)
                r.first += delta;
            if (r.second >= row)
                r.second += delta;
        }
        sel << r;
    }
    m_selection = sel;
    if (m_focusRow != rowNone && m_focusRow >= row) {
        // A focus on a removed row is lost, one below moves up. With rows 3 and 4 removed, focus 4
        // becomes rowNone and focus 5 becomes 3. The edit row follows the same rule and ends the
        // edit state instead.
        if (delta < 0 && m_focusRow < row - delta)
            m_focusRow = rowNone;
        else
            m_focusRow += delta;
    }
    if (m_editActive && m_editRow >= row) {
        if (delta < 0 && m_editRow < row - delta)
            m_editActive = false;
        else
            m_editRow += delta;
    }
}

int VGridCore::RowAddInternal(int row, int count, int)
{
    if (count <= 0 || row < 1 || row > RowGetTotal() + 1)
        return 0;
    if (m_view && !m_resetDepth)
        m_view->GridRowsAboutToInsert(row, count);
    // Buffers and count change between the two notices, so a view that asks for the row total gets
    // the old one in the first and the new one in the second.
    ShiftRows(row, count);
    m_rowCount += count;
    if (m_view && !m_resetDepth)
        m_view->GridRowsInserted();
    return count;
}

int VGridCore::RowRemoveInternal(int row, int count, int)
{
    if (count <= 0 || row < 1)
        return 0;
    // Cut to the data rows, so the append row is not taken out: with 5 data rows, removing 10 from
    // row 4 removes 5 - 4 + 1 = 2.
    count = std::min(count, m_rowCount - row + 1);
    if (count <= 0)
        return 0;
    if (m_view && !m_resetDepth)
        m_view->GridRowsAboutToRemove(row, count);
    // The buffers must go while the rows still have their old numbers; after ShiftRows these
    // numbers belong to the rows that moved up.
    for (int r = row; r < row + count; ++r)
        RecordDrop(r);
    ShiftRows(row, -count);
    m_rowCount -= count;
    if (m_view && !m_resetDepth)
        m_view->GridRowsRemoved();
    return count;
}

void VGridCore::RowSetAttrib(int attrib)
{
    const bool had = HasAppendRow();
    // Bits are only added here, so the append row can appear but not vanish. When its presence
    // stays the same the bits are set with no notice to the view.
    if (had == bool((m_rowAttrib | attrib) & attrAdd)) {
        m_rowAttrib |= attrib;
        return;
    }
    // The append row comes into view.
    if (m_view && !m_resetDepth)
        m_view->GridRowsAboutToInsert(m_rowCount + 1, 1);
    // HasAppendRow reads this bit, so setting it is what adds the row; it therefore stands between
    // the two notices.
    m_rowAttrib |= attrib;
    if (m_view && !m_resetDepth)
        m_view->GridRowsInserted();
}

void VGridCore::RowResetAttrib(int attrib)
{
    // Without an append row, or with attrAdd left alone, no row disappears and clearing the bits
    // is enough.
    if (!HasAppendRow() || !(attrib & attrAdd)) {
        m_rowAttrib &= ~attrib;
        return;
    }
    if (m_view && !m_resetDepth)
        m_view->GridRowsAboutToRemove(m_rowCount + 1, 1);
    // Whatever was typed on the append row and not stored is thrown away with its buffer.
    RecordDrop(m_rowCount + 1);
    if (m_focusRow == m_rowCount + 1)
        m_focusRow = rowNone;
    m_rowAttrib &= ~attrib;
    if (m_view && !m_resetDepth)
        m_view->GridRowsRemoved();
}

// Collects the states that hold for the row and returns those asked for. With 3 data rows and
// attrAdd set, row 4 has stateAppend and stateNew (0x12), so a question for stateAppend answers
// 0x10.
int VGridCore::RowGetState(int row, int state) const
{
    int s = 0;
    if (HasAppendRow() && row == m_rowCount + 1)
        s |= stateAppend | stateNew;
    else if (row >= 1 && row <= m_rowCount && !RowHasRecord(row))
        s |= stateNew;
    auto it = m_records.find(row);
    if (it != m_records.end() && it->second.modified)
        s |= stateModified;
    return s & state;
}

bool VGridCore::RowHasRecord(int row) const
{
    return row >= 1 && row <= m_rowCount;
}

int VGridCore::RowCanAdd(int row, int) const
{
    return (m_rowAttrib & attrAdd) && row >= 1 && row <= RowGetTotal() + 1 ? 1 : 0;
}

int VGridCore::RowAdd(int row, int count, int flags)
{
    if (!RowCanAdd(row, flags))
        return 0;
    return RowAddInternal(row, count, flags);
}

// The plain grid refuses adding after a row and adding sub rows; a derived grid that offers them
// overrides the test and the action together.
int VGridCore::RowCanAddAfter(int, int) { return 0; }
int VGridCore::RowAddAfter(int, int, int, int *) { return 0; }
int VGridCore::RowCanAddSub(int) { return 0; }
int VGridCore::RowAddSub(int) { return 0; }

int VGridCore::RowCanRemove(int row) const
{
    return (m_rowAttrib & attrRemove) && row >= 1 && row <= m_rowCount ? 1 : 0;
}

int VGridCore::RowRemove(int first, int count, int redraw)
{
    return RowRemoveInternal(first, count, redraw);
}

int VGridCore::RowRemoveSelection()
{
    // A copy, because each removal below changes m_selection through ShiftRows while the ranges
    // are still being walked.
    QList<QPair<int, int>> ranges = m_selection;
    if (ranges.isEmpty() && m_focusRow != rowNone)
        ranges << qMakePair(m_focusRow, m_focusRow);
    // Only data rows go.
    QList<QPair<int, int>> data;
    for (auto r : ranges) {
        // Cuts off the append row: with 5 data rows the range 4..6 becomes 4..5, and 6..6 becomes
        // 6..5, which is empty and falls out.
        r.second = std::min(r.second, m_rowCount);
        if (r.first <= r.second)
            data << r;
    }
    if (data.isEmpty() || !OnRowRemoveConfirm())
        return 0;
    // Taking the focus off first closes an open editor and stores a changed record. If either is
    // refused, no row is removed.
    if (!MoveFocus(rowNone, rowNone))
        return 0;
    OnRowRemoveProgressCreate();
    int removed = 0;
    try {
        for (const auto &r : std::as_const(data))
            OnRowRemoveProgressSetRange(r.first, r.second - r.first + 1);
        // Bottom up, so that the rows above keep their numbers.
        for (auto it = data.crbegin(); it != data.crend(); ++it)
            removed += RowRemove(it->first, it->second - it->first + 1, 1);
    } catch (...) {
        // The progress display is also taken down when a removal throws; the exception then goes
        // on to the caller, with the rows already removed staying removed.
        OnRowRemoveProgressDestroy();
        throw;
    }
    OnRowRemoveProgressDestroy();
    m_selection.clear();
    if (m_view && !m_resetDepth)
        m_view->GridSelectionChanged();
    return removed;
}

int VGridCore::OnRowRemoveConfirm()
{
    return VResourceLanguage::MessageBox(s_resRowRemoveConfirm, VPrompt::MB_YESNO | VPrompt::MB_ICONQUESTION) == VPrompt::IDYES;
}

// Empty hooks for a derived grid's progress display. RowRemoveSelection calls Create, then
// SetRange for each range with its first row and length, and Destroy at the end.
void VGridCore::OnRowRemoveProgressCreate() {}
void VGridCore::OnRowRemoveProgressSetRange(int, int) {}
void VGridCore::OnRowRemoveProgressStepIt(int) {}
void VGridCore::OnRowRemoveProgressDestroy() {}

// Moving rows is refused here; a derived grid that keeps an order or levels overrides the test and
// the move in pairs.
int VGridCore::RowCanUp(int) { return 0; }
int VGridCore::RowUp(int) { return 0; }
int VGridCore::RowCanDown(int) { return 0; }
int VGridCore::RowDown(int) { return 0; }
int VGridCore::RowCanLeft(int) { return 0; }
int VGridCore::RowLeft(int) { return 0; }
int VGridCore::RowCanRight(int) { return 0; }
int VGridCore::RowRight(int) { return 0; }

// --- tree ---

int VGridCore::OnTreeGetAttrib(int) { return 0; }
// A flat grid has nothing to expand, so these refuse or do nothing until a tree grid overrides
// them along with OnTreeGetAttrib.
int VGridCore::RowCanExpand(int) { return 0; }
int VGridCore::RowExpand(int, int) { return 0; }
int VGridCore::RowCanCollapse(int) { return 0; }
int VGridCore::RowCollapse(int, int) { return 0; }
void VGridCore::RowExpandAll(int) {}
void VGridCore::RowCollapseAll(int) {}

// --- focus and selection ---

int VGridCore::GetCurrentCol() const
{
    // The focus column can lie past the end, since MoveFocus takes it unchecked and columns can be
    // removed, so it is tested here before use.
    if (m_focusCol >= 0 && m_focusCol < ColGetCount())
        return m_focusCol;
    return ColGetCount() > 0 ? 0 : -1;
}

// Answers 1 also when there is nothing to store, so callers can treat 0 as a refusal. After a
// refusal the buffer stays modified and the next attempt stores it again.
int VGridCore::CommitRow()
{
    if (m_focusRow == rowNone)
        return 1;
    auto it = m_records.find(m_focusRow);
    if (it == m_records.end() || !it->second.modified)
        return 1;
    const int row = m_focusRow;
    // Asked before the store, because once the row count has grown this row no longer counts as
    // the append row.
    const bool append = RowGetState(row, stateAppend) != 0;
    if (!RecordSave(row, it->second.buffer))
        return 0;
    // RecordSave is virtual and may drop or reload buffers, so the row is looked up again instead
    // of trusting the earlier iterator.
    it = m_records.find(row);
    if (it != m_records.end())
        it->second.modified = false;
    if (append)
        OnAppendRowStored(row);
    RowRedraw(row);
    return 1;
}

// With 5 data rows the append row is 6. Raising the count to 6 makes that row a data row under the
// same number, so its buffer stays in place and the view is told of one new row, 7.
void VGridCore::OnAppendRowStored(int row)
{
    // The append row became a data row; a new append row follows it.
    if (m_view && !m_resetDepth)
        m_view->GridRowsAboutToInsert(row + 1, 1);
    ++m_rowCount;
    if (m_view && !m_resetDepth)
        m_view->GridRowsInserted();
}

int VGridCore::MoveFocus(int row, int col, int, int, int)
{
    // The editor comes before CommitRow, because its value has to be in the record buffer before
    // that buffer is stored.
    if (m_editActive && m_view && !m_view->GridCommitEdit())
        return 0;
    // Moving between columns of one row does not store the record; it is stored on leaving the
    // row.
    if (row != m_focusRow && !CommitRow())
        return 0;
    m_editActive = false;
    const int before = m_focusRow;
    // Tested after the commit, which may have added a row: with 5 data rows, going from the append
    // row 6 to row 7 becomes valid once row 6 is stored. A row that does not exist counts as
    // rowNone.
    if (row == rowNone || !RowIsValid(row)) {
        m_focusRow = rowNone;
        m_focusCol = col == rowNone ? -1 : col;
    } else {
        m_focusRow = row;
        m_focusCol = col;
    }
    if (m_view && !m_resetDepth)
        m_view->GridFocusChanged(m_focusRow, m_focusCol);
    if (m_focusRow != before)
        OnSetRow(m_focusRow);
    return 1;
}

int VGridCore::OnSetRow(int)
{
    return 1;
}

void VGridCore::OnRowSelect() {}

bool VGridCore::IsTreeCol(int col) const
{
    if (m_treeColId < 0)
        return col == 0;
    return col >= 0 && col < ColGetCount() && m_cols[size_t(col)].id == m_treeColId;
}

void VGridCore::SetSelection(const QList<QPair<int, int>> &ranges)
{
    m_selection = ranges;
    // Sorted by first row, which the bottom-up removal in RowRemoveSelection relies on. Ranges are
    // not merged, so they should not overlap; GetSelectedRows would list a shared row twice.
    std::sort(m_selection.begin(), m_selection.end());
    OnRowSelect();
}

bool VGridCore::RowIsSelected(int row) const
{
    for (const auto &r : m_selection)
        if (row >= r.first && row <= r.second)
            return true;
    return false;
}

// The list may contain the append row, so callers that want stored records filter it, as RowCopy
// does.
QList<int> VGridCore::GetSelectedRows() const
{
    QList<int> rows;
    for (const auto &r : m_selection)
        for (int x = r.first; x <= r.second; ++x)
            rows << x;
    if (rows.isEmpty() && m_focusRow != rowNone)
        rows << m_focusRow;
    return rows;
}

void VGridCore::RowSelect(int type, int, int, int)
{
    if (type == 3) {
        m_selection.clear();
        if (m_view && !m_resetDepth)
            m_view->GridSelectionChanged();
        OnRowSelect();
    }
}

// --- records and cells ---

void VGridCore::RecordUse(int use)
{
    if (!use) {
        for (auto &r : m_records)
            RecordDestroy(r.first, r.second.buffer);
        m_records.clear();
    }
    m_recordUse = use != 0;
}

// Looks without building and without counting as a use, so it does not move the row back in the
// order in which TrimRecords drops buffers.
void *VGridCore::RecordGet(int row) const
{
    auto it = m_records.find(row);
    return it == m_records.end() ? nullptr : it->second.buffer;
}

// The grid keeps ownership of the buffer. The pointer lasts until the row's buffer is dropped,
// which a later fetch of another row can cause through TrimRecords, so fetch again instead of
// keeping it.
void *VGridCore::RecordFetch(int row)
{
    if (!m_recordUse || !RowIsValid(row))
        return nullptr;
    auto it = m_records.find(row);
    if (it != m_records.end()) {
        it->second.used = ++m_tick;
        return it->second.buffer;
    }
    void *buffer = RecordLoad(row);
    if (!buffer)
        return nullptr;
    m_records.emplace(row, Record{buffer, false, ++m_tick});
    TrimRecords();
    return buffer;
}

void VGridCore::RecordSetModified(int row)
{
    auto it = m_records.find(row);
    if (it != m_records.end())
        it->second.modified = true;
}

void VGridCore::TrimRecords()
{
    if (m_records.size() <= kRecordCache)
        return;
    // Drop the least recently used unchanged buffers, down to three quarters.
    std::vector<std::pair<quint64, int>> order;
    // A modified buffer holds changes found nowhere else, and the focus row is in use, so both are
    // passed over. The cache may therefore stay above its limit.
    for (const auto &r : m_records)
        if (!r.second.modified && r.first != m_focusRow)
            order.emplace_back(r.second.used, r.first);
    std::sort(order.begin(), order.end());
    // At 513 buffers this is 513 - 384 = 129. Going well below the limit lets the next 128 new
    // rows come in without another sort.
    const size_t drop = m_records.size() - kRecordCache * 3 / 4;
    for (size_t i = 0; i < drop && i < order.size(); ++i)
        RecordDrop(order[i].second);
}

void VGridCore::RecordDrop(int row)
{
    auto it = m_records.find(row);
    if (it == m_records.end())
        return;
    void *buffer = it->second.buffer;
    // Taken out of the map before it is destroyed, so a RecordDestroy override that asks for this
    // row does not find a buffer about to be freed.
    m_records.erase(it);
    RecordDestroy(row, buffer);
}

void *VGridCore::RecordLoad(int)
{
    // A one-byte buffer lets a grid without records pass the null tests on RecordFetch and reach
    // DataExchange. An override that allocates in another way must override RecordDestroy to
    // match.
    return ::operator new(1);
}

int VGridCore::RecordSave(int, void *)
{
    return 1;
}

void VGridCore::RecordDestroy(int, void *record)
{
    ::operator delete(record);
}

void VGridCore::DataExchange(VGridData &) {}

int VGridCore::OnEditEvent(int, int, int)
{
    return 0;
}

int VGridCore::OnEditCell(int row, int col)
{
    // The question goes through DataExchange like any value, so one override there decides for
    // each column whether its cell can be edited.
    VGridData d(VGridData::kindCanEdit, row, col);
    DataExchange(d);
    return d.result;
}

void VGridCore::CellGetDisplay(VGridData &data)
{
    if (!RowIsValid(data.GetRow()) || data.GetCol() < 0 || data.GetCol() >= ColGetCount())
        return;
    // The append row shows nothing until something is typed on it.
    if (RowGetState(data.GetRow(), stateAppend) && !RecordGet(data.GetRow()))
        return;
    // A row whose buffer cannot be built stays blank.
    if (!RecordFetch(data.GetRow()))
        return;
    try {
        DataExchange(data);
    } catch (const std::exception &) {
        data.text.clear(); // painting never stops on a bad value
    }
}

QString VGridCore::CellGetText(int row, int col)
{
    VGridData d(VGridData::kindDisplay, row, col);
    CellGetDisplay(d);
    return d.text;
}

bool VGridCore::CellCanEdit(int row, int col)
{
    if (!RowIsValid(row) || col < 0 || col >= ColGetCount() || m_cols[size_t(col)].IsReadOnly())
        return false;
    // Rows without a stored record need attrAdd, the others attrEdit. With attrAdd alone, a user
    // can type a new row but not change the stored ones.
    const bool isNew = RowGetState(row, stateNew);
    if (!(m_rowAttrib & (isNew ? attrAdd : attrEdit)))
        return false;
    return OnEditCell(row, col) != 0;
}

QVariant VGridCore::CellGetEdit(int row, int col)
{
    if (!RecordFetch(row))
        return {};
    VGridData d(VGridData::kindEditGet, row, col);
    DataExchange(d);
    return d.value;
}

bool VGridCore::CellSetEdit(int row, int col, const QVariant &value)
{
    if (!RecordFetch(row))
        return false;
    // The old value is read first so that DataExchange learns through flagChanged whether the
    // editor brought a different one.
    const QVariant before = CellGetEdit(row, col);
    VGridData d(VGridData::kindEditSet, row, col);
    d.value = value;
    if (before != value)
        d.flags |= VGridData::flagChanged;
    try {
        DataExchange(d);
    } catch (const VUserException &) {
        // No report for this kind of exception, as the user has already been told; the others
        // caught here report themselves first. In both cases false keeps the editor open.
        return false;
    } catch (const VException &e) {
        e.ReportError();
        return false;
    }
    // DataExchange sets flagStored when it wrote to the buffer. Without it the row stays
    // unmodified and leaving it saves nothing.
    if (d.flags & VGridData::flagStored) {
        auto it = m_records.find(row);
        if (it != m_records.end())
            it->second.modified = true;
    }
    CellRedraw(row, col);
    return true;
}

QList<QPair<QVariant, QString>> VGridCore::CellGetChoices(int, int)
{
    return {};
}

void VGridCore::SetEdit(int row, int col, bool active)
{
    m_editRow = row;
    m_editCol = col;
    m_editActive = active;
}

void VGridCore::UndoEdit()
{
    if (!m_editActive)
        return;
    // Cleared before the view is told, so a view that asks IsEditing during the call gets false.
    m_editActive = false;
    if (m_view && !m_resetDepth)
        m_view->GridEditUndo();
}

void VGridCore::BeginEdit(int, int)
{
    if (m_view && !m_resetDepth)
        m_view->GridEditBegin();
}

void VGridCore::CellReload(int row, int col)
{
    // Buffers are kept per row, so reloading one cell drops the whole row's buffer, changes not
    // stored included. The next use of the row builds it again.
    RecordDrop(row);
    CellRedraw(row, col);
}

void VGridCore::RowReload(int row, bool)
{
    RecordDrop(row);
    RowRedraw(row);
}

void VGridCore::RowReload(bool)
{
    // The row numbers are gathered first because RecordDrop erases from the map being walked.
    // Modified buffers are kept, so a reload does not cost the user typed values.
    std::vector<int> rows;
    for (const auto &r : m_records)
        if (!r.second.modified)
            rows.push_back(r.first);
    for (int r : rows)
        RecordDrop(r);
    Invalidate();
}

void VGridCore::CellRedraw(int row, int col, int)
{
    if (m_view && !m_resetDepth)
        m_view->GridRedraw(row, col);
}

void VGridCore::RowRedraw(int row)
{
    // Column -1 stands for the whole row; Invalidate passes row 0 with it for the whole grid, as
    // rows count from 1.
    if (m_view && !m_resetDepth && RowIsValid(row))
        m_view->GridRedraw(row, -1);
}

void VGridCore::UpdateGrid(int) {}

void VGridCore::Invalidate()
{
    if (m_view && !m_resetDepth)
        m_view->GridRedraw(0, -1);
}

// --- menus ---

void VGridCore::OnRowTrackMenuLoad(QList<int> &commands, int)
{
    commands << cmdRowInsert << cmdRowRemove << 0 << cmdCopy << cmdPaste << 0 << cmdRowReload;
}

void VGridCore::OnHeadTrackMenuLoad(QList<int> &commands)
{
    commands << cmdFilterSet << cmdFilterClear;
}

int VGridCore::OnRowCanCommand(int id, int row)
{
    switch (id) {
    case cmdRowInsert:
        return RowCanAdd(row, 0);
    case cmdRowRemove:
        return RowCanRemove(row);
    case cmdCopy:
        return RowGetTotal() > 0 ? 1 : 0;
    case cmdPaste:
        return (m_rowAttrib & (attrAdd | attrEdit)) ? 1 : 0;
    case cmdRowReload:
        return 1;
    case cmdRowUp:
        return RowCanUp(row);
    case cmdRowDown:
        return RowCanDown(row);
    default:
        return 0;
    }
}

int VGridCore::OnRowCommand(int id, int row)
{
    switch (id) {
    case cmdRowInsert:
        // Leaving the focus row stores its record while the row numbers are still the old ones. If
        // that is refused, no row is inserted.
        if (!RowCanAdd(row, 0) || !MoveFocus(rowNone, rowNone))
            return 0;
        if (!RowAdd(row, 1, 0))
            return 0;
        return MoveFocus(row, GetCurrentCol());
    case cmdRowRemove:
        RowRemoveSelection();
        // The command counts as handled even when the user declined or nothing was removed.
        return 1;
    case cmdRowReload:
        // The form with one argument reloads the unchanged rows of the whole grid, not just the
        // row of the menu.
        RowReload(true);
        return 1;
    case cmdRowUp:
        return RowUp(row);
    case cmdRowDown:
        return RowDown(row);
    default:
        return 0;
    }
}

int VGridCore::OnHeadCanCommand(int id)
{
    if (id == cmdFilterClear)
        return RowFilterIsActive() ? 1 : 0;
    return id == cmdFilterSet ? 1 : 0;
}

// Clears the filter itself but answers 0 for cmdFilterSet, which leaves asking for the text to the
// caller.
int VGridCore::OnHeadCommand(int id)
{
    if (id == cmdFilterClear) {
        RowFilterClear();
        RowFilterUpdate();
        return 1;
    }
    return 0;
}

QString VGridCore::CommandText(int id)
{
    return Resource().LoadString(id, QString::number(id));
}

// --- clipboard and drag ---

void VGridCore::SetClipboardName(const QString &name)
{
    m_clipboardName = name;
    m_clipboardFormat = name.isEmpty() ? 0 : VRegisterClipboardFormat(GetDataDatabaseFormatName(name));
    // attrData follows the format number for the present rows and for the default, so rows are
    // marked as carrying data just while there is a format to carry it.
    if (m_clipboardFormat) {
        m_rowAttrib |= attrData;
        m_defaultAttrib |= attrData;
    } else {
        m_rowAttrib &= ~attrData;
        m_defaultAttrib &= ~attrData;
    }
}

QString VGridCore::GetDataDatabaseFormatName(const QString &name)
{
    return QStringLiteral("VGridDb") + name;
}

QString VGridCore::GetClipboardMime() const
{
    return m_clipboardFormat ? VGridDataObject::MimeOf(VRegisteredNames::Name(m_clipboardFormat)) : QString();
}

QString VGridCore::CopyText(const QList<int> &rows)
{
    QStringList lines;
    for (int row : rows) {
        QStringList cells;
        for (int c = 0; c < ColGetCount(); ++c) {
            if (m_cols[size_t(c)].IsHidden())
                continue;
            // A row without a buffer gives an empty line, so the lines still match the rows asked
            // for.
            if (!RecordFetch(row))
                break;
            VGridData d(VGridData::kindCopyGet, row, c);
            try {
                DataExchange(d);
            } catch (const std::exception &) {
            }
            // A value given for kindCopyGet wins; a column that sets none, or throws before
            // setting it, is copied as its displayed text.
            QString t = d.value.isValid() ? d.value.toString() : CellGetText(row, c);
            // Tabs and line breaks separate cells and rows in the copied text, so inside a cell
            // each becomes a blank.
            t.replace(QLatin1Char('\t'), QLatin1Char(' ')).replace(QLatin1Char('\n'), QLatin1Char(' '));
            cells << t;
        }
        lines << cells.join(QLatin1Char('\t'));
    }
    return lines.join(QLatin1Char('\n'));
}

void VGridCore::RowCopy(VGridDataObject &data)
{
    QList<int> rows;
    for (int r : GetSelectedRows())
        if (r >= 1 && r <= m_rowCount)
            rows << r;
    if (rows.isEmpty())
        return;
    OnRowDataSaveBegin(data);
    // A derived grid writes its own format in these three hooks, called as begin, once for each
    // row in order, and end.
    for (int r : std::as_const(rows))
        OnRowDataSave(r, data);
    OnRowDataSaveEnd(data);
    // The text is built just when it is asked for, because CopyText fetches the record of each
    // row.
    if (data.IsRequested(VGridDataObject::TextMime()) && !data.IsMarkedOff(VGridDataObject::TextMime()))
        data.SetData(VGridDataObject::TextMime(), CopyText(rows).toUtf8());
}

void VGridCore::OnRowDataSaveBegin(VGridDataObject &) {}
void VGridCore::OnRowDataSave(int, VGridDataObject &) {}
void VGridCore::OnRowDataSaveEnd(VGridDataObject &) {}

int VGridCore::RowHasData(VGridDataObject &data)
{
    if (m_rowAttrib & (attrAdd | attrEdit))
        data.SetInsertDataAvailable(VGridDataObject::TextMime(), 1, 0);
    for (const QString &f : data.Formats())
        if (data.IsInsertDataAvailable(f))
            return 1;
    return 0;
}

int VGridCore::RowDataLoad(VGridDataObject &data)
{
    if (!data.HasFormat(VGridDataObject::TextMime()))
        return 0;
    // Target row 0 means that no row was named, and the focus row is taken. Without a focus that
    // is rowNone, which the test below refuses.
    int row = data.GetTargetRow() ? data.GetTargetRow() : m_focusRow;
    const int col0 = std::max(0, GetCurrentCol());
    if (!RowIsValid(row))
        return 0;
    const QStringList lines = QString::fromUtf8(data.GetData(VGridDataObject::TextMime())).split(QLatin1Char('\n'));
    for (const QString &line : lines) {
        // An empty line ends the paste, which also covers the empty piece left after a final line
        // break.
        if (line.isEmpty() || !RowIsValid(row))
            break;
        if (!MoveFocus(row, col0))
            return 0;
        const QStringList cells = line.split(QLatin1Char('\t'));
        for (int i = 0; i < cells.size() && col0 + i < ColGetCount(); ++i) {
            // A cell that cannot be edited still uses up its piece of the line, so the following
            // values stay in their columns.
            if (!CellCanEdit(row, col0 + i))
                continue;
            if (!CellSetEdit(row, col0 + i, cells.at(i)))
                return 0;
        }
        // Each line is stored before the next begins. A refusal stops the paste, with the focus on
        // the refused row and the earlier lines already stored.
        if (!CommitRow())
            return 0;
        // Storing append row 6 makes it a data row, so the next line goes to 7, the new append
        // row. If no cell of the line was taken, row 6 is still the append row and the next line
        // tries it again.
        row = RowGetState(row, stateAppend) ? RowGetAppend() : row + 1;
    }
    return VGridDataObject::effectCopy;
}

// --- row filter ---

void VGridCore::RowFilterSet(int col, const QString &text)
{
    if (col < 0 || col >= ColGetCount())
        return;
    // Kept under the column's id and not its index, so the filter stays with its column when
    // columns are moved.
    if (text.isEmpty())
        m_filter.remove(m_cols[size_t(col)].id);
    else
        m_filter.insert(m_cols[size_t(col)].id, text);
}

void VGridCore::RowFilterClear()
{
    m_filter.clear();
}

QString VGridCore::RowFilterGet(int col) const
{
    return col < 0 || col >= ColGetCount() ? QString() : m_filter.value(m_cols[size_t(col)].id);
}

QString VGridCore::RowFilterTip(int col) const
{
    const QString f = RowFilterGet(col);
    if (f.isEmpty())
        return {};
    return Resource().LoadString(txtFilterTip, QStringLiteral("%1 contiene \"%2\"")).arg(m_cols[size_t(col)].title, f);
}

// Each filtered column must contain its text. A filter whose column has been removed is passed
// over, and with no filter each row passes. Reading the displayed text may build the row's buffer.
bool VGridCore::RowFilterMatch(int row)
{
    for (auto it = m_filter.cbegin(); it != m_filter.cend(); ++it) {
        const int col = ColFind(it.key());
        if (col < 0)
            continue;
        if (!CellGetText(row, col).contains(it.value(), Qt::CaseInsensitive))
            return false;
    }
    return true;
}

void VGridCore::RowFilterUpdate()
{
    // The plain grid just repaints; leaving out rows is up to an override that reloads them with
    // RowFilterMatch.
    Invalidate();
}

// --- layouts ---

void VGridCore::LayoutSave() const
{
    if (m_layoutName.isEmpty())
        return;
    QStringList parts;
    // One entry is id:width:hidden, in display order. Column 7, 120 wide and hidden, becomes
    // 7:120:1, and commas join the entries.
    for (const VGridColumn &c : m_cols)
        parts << QStringLiteral("%1:%2:%3").arg(c.id).arg(c.width).arg(c.IsHidden() ? 1 : 0);
    VRegistry().WriteProfileString(kLayoutSection, m_layoutName, parts.join(QLatin1Char(',')));
}

int VGridCore::LayoutLoad()
{
    if (m_layoutName.isEmpty())
        return 0;
    const QString text = VRegistry().GetProfileString(kLayoutSection, m_layoutName);
    if (text.isEmpty())
        return 0;
    // The columns left of place are settled. With columns 1, 2, 3 and the text 3:90:0,1:50:1 the
    // order becomes 3, 1, 2: columns the text does not name end up behind the named ones.
    int place = 0;
    for (const QString &part : text.split(QLatin1Char(','), Qt::SkipEmptyParts)) {
        const QStringList f = part.split(QLatin1Char(':'));
        bool ok = false;
        const int id = f.value(0).toInt(&ok);
        const int col = ok ? ColFind(id) : -1;
        if (col < place)
            continue; // unknown, or listed twice
        OnColMove(col, place);
        VGridColumn &c = m_cols[size_t(place)];
        const int width = f.value(1).toInt(&ok);
        // A width outside 1..9999, or one that is not a number, is ignored and the column keeps
        // its own.
        if (ok && width > 0 && width < 10000)
            c.width = width;
        c.flags = f.value(2) == QLatin1String("1") ? (c.flags | VGridColumn::flagHidden) : (c.flags & ~VGridColumn::flagHidden);
        ++place;
    }
    // Widths and flags were set directly on the columns, so the view is told once more after the
    // last entry.
    if (m_view && !m_resetDepth)
        m_view->GridColumnsChanged();
    return 1;
}

VProgress *VGridCore::CreateProgress(const QString &title)
{
    VProgress *p = VProgress::Create().release();
    p->SetTitle(title);
    return p;
}

void VGridCore::OnSinkUpdate(VSinkServer *, const VSinkHint &)
{
    // Whatever the hint says, the unchanged buffers are dropped and built again when needed, while
    // changes not yet stored survive.
    RowReload(false);
}

void VGridCore::EDITError(const std::exception &error)
{
    // Tested first, as in CellSetEdit, so that the user does not get a second message for the same
    // refusal.
    if (dynamic_cast<const VUserException *>(&error))
        return; // the user was told already
    if (auto *e = dynamic_cast<const VException *>(&error))
        e->ReportError();
    else
        VResourceLanguage::MessageBox(QString::fromLocal8Bit(error.what()), VPrompt::MB_ICONSTOP);
}
