#pragma once
#include "vgrid_export.h"
#include "VGridColumn.h"
#include "VGridData.h"

#include "VResourceString.h"
#include "VSinkClient.h"

#include <QList>
#include <QMap>
#include <QPair>
#include <QString>
#include <QVariant>
#include <functional>
#include <map>
#include <vector>

class VGridCoreView;
class VGridDataObject;
class VProgress;
class VResourceLanguage;

// The grid engine: rows, columns, focus, selection, the per-row record
// buffers, in-place editing, row commands, the row filter, the clipboard
// and the column layouts. It knows nothing of widgets: a view (the Qt model
// of vgrid_gui) shows it through VGridCoreView, and tests drive it directly.
//
// Rows count from 1. The data rows are 1..RowGetCount(); while the row
// attribute attrAdd is set the grid has one more row after them, the append
// row, on which a new record is typed. Columns count from 0.
//
// Values reach the cells through DataExchange (VGridData), on a record
// buffer per row that RecordLoad builds on demand and RecordSave stores when
// the focus leaves a changed row; a refused store keeps the focus where it
// is.
class VGRID_EXPORT VGridCore : public VSinkClient {
public:
    static constexpr int rowNone = 2147483647;

    // Row attributes (for the rows and for the default of new rows).
    enum RowAttrib {
        attrEdit = 0x01,      // cells may be edited
        attrRemove = 0x02,    // rows may be removed
        attrAdd = 0x04,       // rows may be added; the append row is shown
        attrMove = 0x08,      // rows may be moved
        attrData = 0x80,      // rows carry data for the clipboard and drag
        attrReserved = 0x4000,
    };
    // Row states asked with RowGetState.
    enum RowState {
        stateNew = 0x02,      // the row has no stored record yet
        stateModified = 0x04, // its record buffer holds changes not stored
        stateAppend = 0x10,   // the append row
    };
    // Commands of the row and header menus (ids shared with the menus).
    enum Command {
        cmdRowRight = 49100,
        cmdRowInsert = 49101,
        cmdRowAddSub = 49102,
        cmdRowAddAfter = 49103,
        cmdRowRemove = 49104,
        cmdRowLeft = 49105,
        cmdRowDown = 49106,
        cmdRowUp = 49107,
        cmdRowReload = 49108,
        cmdExpandAll = 49113,
        cmdCollapseAll = 49115,
        cmdFilterSet = 49120,
        cmdFilterClear = 49121,
        cmdCopy = 57634,
        cmdPaste = 57637,
    };

    VGridCore();
    ~VGridCore() override;
    VGridCore(const VGridCore &) = delete;
    VGridCore &operator=(const VGridCore &) = delete;

    // The texts of the grid library (module "VGrid").
    static const VResourceLanguage &Resource();
    static const VResourceString s_resRowRemoveConfirm;
    static const VResourceString s_resRowRemoveTitle;
    static const VResourceString s_resRowRemoveStep;
    static const VResourceString s_resDataNotNull;

    void SetView(VGridCoreView *view) { m_view = view; }
    VGridCoreView *GetView() const { return m_view; }

    // --- columns ---
    virtual int ColAdd(int id, const QString &title, int width, int flags);
    virtual int ColAdd(const VResourceLanguage &module, int stringId, int width, int flags);
    int ColGetCount() const { return int(m_cols.size()); }
    const VGridColumn &ColGet(int col) const { return m_cols.at(size_t(col)); }
    VGridColumn &ColGet(int col) { return m_cols.at(size_t(col)); }
    int ColFind(int id) const;
    void ColSetWidth(int col, int width);
    void ColSetKind(int col, int kind);
    void ColSetTitle(int col, const QString &title);
    // Shows or hides a column (the window follows).
    void ColSetHidden(int col, bool hidden);
    virtual void ColRemove(int col, int redraw);
    // Moves a column to another place; the others close up.
    virtual void OnColMove(int from, int to);

    // --- rows ---
    int RowGetCount() const { return m_rowCount; }
    // Data rows and the append row.
    int RowGetTotal() const { return m_rowCount + (HasAppendRow() ? 1 : 0); }
    bool HasAppendRow() const { return (m_rowAttrib & attrAdd) != 0; }
    int RowGetAppend() const { return HasAppendRow() ? m_rowCount + 1 : 0; }
    bool RowIsValid(int row) const { return row >= 1 && row <= RowGetTotal(); }
    // The data rows are first..last (the grid starts over).
    void RowSetRange(int first, int last);
    // Rows taken in or out by the grid's owner after it changed its own
    // rows the same way; records, focus and selection follow.
    int RowAddInternal(int row, int count, int flags);
    int RowRemoveInternal(int row, int count, int redraw);

    int RowGetAttrib() const { return m_rowAttrib; }
    void RowSetAttrib(int attrib);
    void RowResetAttrib(int attrib);
    int RowGetDefaultAttrib() const { return m_defaultAttrib; }
    void RowSetDefaultAttrib(int attrib) { m_defaultAttrib |= attrib; }
    void RowResetDefaultAttrib(int attrib) { m_defaultAttrib &= ~attrib; }
    int RowGetState(int row, int state) const;
    // Whether a row holds a stored record (the owner knows; by default every
    // data row does).
    virtual bool RowHasRecord(int row) const;

    virtual int RowCanAdd(int row, int flags) const;
    virtual int RowAdd(int row, int count, int flags);
    virtual int RowCanAddAfter(int row, int flags);
    virtual int RowAddAfter(int row, int count, int flags, int *firstRow);
    virtual int RowCanAddSub(int row);
    virtual int RowAddSub(int row);
    virtual int RowCanRemove(int row) const;
    virtual int RowRemove(int first, int count, int redraw);
    // Removes the selected rows (or the focus row) after the confirmation,
    // under a progress window; answers the number of rows taken out.
    int RowRemoveSelection();
    virtual int OnRowRemoveConfirm();
    virtual void OnRowRemoveProgressCreate();
    virtual void OnRowRemoveProgressSetRange(int row, int count);
    virtual void OnRowRemoveProgressStepIt(int delta);
    virtual void OnRowRemoveProgressDestroy();

    virtual int RowCanUp(int row);
    virtual int RowUp(int row);
    virtual int RowCanDown(int row);
    virtual int RowDown(int row);
    virtual int RowCanLeft(int row);
    virtual int RowLeft(int row);
    virtual int RowCanRight(int row);
    virtual int RowRight(int row);

    // --- tree ---
    // Level in bits 0-7, 0x100 expanded, 0x200 has children, 0x800 a line
    // goes on below, bit 16+d an ancestor at depth d has a next sibling.
    enum TreeAttrib { treeLevelMask = 0xFF, treeExpanded = 0x100, treeHasChildren = 0x200, treeLineBelow = 0x800 };
    virtual int OnTreeGetAttrib(int row);
    virtual int RowCanExpand(int row);
    virtual int RowExpand(int row, int redraw);
    virtual int RowCanCollapse(int row);
    virtual int RowCollapse(int row, int redraw);
    virtual void RowExpandAll(int redraw);
    virtual void RowCollapseAll(int redraw);
    // The column that carries the expand buttons and the indentation, by
    // its id; the first column while none is named.
    void SetTreeColId(int id) { m_treeColId = id; }
    bool IsTreeCol(int col) const;

    // --- focus and selection ---
    int GetFocusRow() const { return m_focusRow; }
    int GetFocusCol() const { return m_focusCol; }
    // The focused column, or the first column when none has the focus.
    int GetCurrentCol() const;
    // Moves the focus; leaving a row stores its changed record first. 0 when
    // refused (an editor whose value is refused, a record that cannot be
    // stored): the focus then stays. rowNone takes the focus off the rows.
    int MoveFocus(int row, int col, int = 1, int = 1, int = 0);
    // Stores the focus row's record when it holds changes; 0 when refused.
    int CommitRow();
    // Selected rows as ranges (first, last), kept in order.
    const QList<QPair<int, int>> &GetSelection() const { return m_selection; }
    void SetSelection(const QList<QPair<int, int>> &ranges);
    bool RowIsSelected(int row) const;
    // The selected rows in order, or the focus row when nothing is selected.
    QList<int> GetSelectedRows() const;
    // Type 3 clears the selection.
    void RowSelect(int type, int row, int count, int redraw);
    // Hooks for derived grids: the focus moved to another row (rowNone when
    // it left the rows; the answer is not used), the selected rows changed.
    virtual int OnSetRow(int row);
    virtual void OnRowSelect();

    // --- records and cells ---
    void RecordUse(int use);
    bool IsRecordUse() const { return m_recordUse; }
    // The row's buffer when one is built (null otherwise).
    void *RecordGet(int row) const;
    // The row's buffer, built when missing; null when it cannot be.
    void *RecordFetch(int row);
    // Marks a row's buffer as holding changes to store.
    void RecordSetModified(int row);
    virtual void *RecordLoad(int row);
    virtual int RecordSave(int row, void *record);
    virtual void RecordDestroy(int row, void *record);
    virtual void DataExchange(VGridData &data);
    virtual int OnEditCell(int row, int col);
    // Events of a cell that are not edits: a link clicked (or Return on
    // it), the cell's button pressed. Non-zero when the grid handled it.
    enum EditEvent { eventLink = 1, eventButton = 2 };
    virtual int OnEditEvent(int event, int row, int col);

    // What the view shows and edits.
    QString CellGetText(int row, int col);
    void CellGetDisplay(VGridData &data);
    bool CellCanEdit(int row, int col);
    QVariant CellGetEdit(int row, int col);
    // Takes an editor's value: false when the value was refused (the user
    // was told and the editor stays).
    bool CellSetEdit(int row, int col, const QVariant &value);
    // Choices of a list cell: value and text.
    virtual QList<QPair<QVariant, QString>> CellGetChoices(int row, int col);

    // Edit state mirrored from the view.
    void SetEdit(int row, int col, bool active);
    bool IsEditing() const { return m_editActive; }
    int GetEditRow() const { return m_editRow; }
    int GetEditCol() const { return m_editCol; }
    void UndoEdit();
    void BeginEdit(int, int);

    virtual void CellReload(int row, int col);
    virtual void RowReload(int row, bool resync);
    virtual void RowReload(bool resync);
    void CellRedraw(int row, int col, int = 0);
    void RowRedraw(int row);
    void UpdateGrid(int = 0);
    void Invalidate();

    // --- menus ---
    virtual void OnRowTrackMenuLoad(QList<int> &commands, int row);
    virtual void OnHeadTrackMenuLoad(QList<int> &commands);
    virtual int OnRowCanCommand(int id, int row);
    virtual int OnRowCommand(int id, int row);
    virtual int OnHeadCanCommand(int id);
    virtual int OnHeadCommand(int id);
    static QString CommandText(int id);
    // The text of a menu command; a grid with commands of its own names them.
    virtual QString GetCommandText(int id) const { return CommandText(id); }

    // --- clipboard and drag ---
    virtual void SetClipboardName(const QString &name);
    QString GetClipboardName() const { return m_clipboardName; }
    // The format name of a grid's records ("VGridDb" + name) and its number.
    static QString GetDataDatabaseFormatName(const QString &name);
    unsigned GetClipboardFormat() const { return m_clipboardFormat; }
    QString GetClipboardMime() const;
    // Copies the selected rows: the grid's own format (when it has one) and
    // the cells' texts separated by tabs.
    void RowCopy(VGridDataObject &data);
    virtual void OnRowDataSaveBegin(VGridDataObject &data);
    virtual void OnRowDataSave(int row, VGridDataObject &data);
    virtual void OnRowDataSaveEnd(VGridDataObject &data);
    virtual int RowHasData(VGridDataObject &data);
    // Takes in data: text goes into the cells from the focus on, one line a
    // row. Answers the drop effect that happened, 0 for none.
    virtual int RowDataLoad(VGridDataObject &data);

    // --- row filter ---
    // Texts that a column's displayed value must contain (without regard to
    // case); the header of a filtered column shows an icon and the filter as
    // its tooltip.
    void RowFilterSet(int col, const QString &text);
    void RowFilterClear();
    QString RowFilterGet(int col) const;
    bool RowFilterIsActive() const { return !m_filter.isEmpty(); }
    QString RowFilterTip(int col) const;
    // Whether the row's record passes the filter.
    bool RowFilterMatch(int row);
    // Applies a changed filter: the owner reloads its rows.
    virtual void RowFilterUpdate();

    // --- layouts ---
    // Column order, widths and hidden columns, kept in the settings under a
    // name (section "VGridLayout").
    void SetLayoutName(const QString &name) { m_layoutName = name; }
    QString GetLayoutName() const { return m_layoutName; }
    void LayoutSave() const;
    int LayoutLoad();

    // A progress window of the installed kind (VProgress::Create) for long
    // row work, with its title; the caller owns it.
    static VProgress *CreateProgress(const QString &title);

    void OnSinkUpdate(VSinkServer *server, const VSinkHint &hint) override;

protected:
    // A change of many rows announced as one reset of the view (nests).
    void BeginReset();
    void EndReset();
    bool IsResetting() const { return m_resetDepth > 0; }
    // What RecordSave and the moves report when the database refuses.
    static void EDITError(const std::exception &error);
    // Called when the append row's record was stored: it becomes a data row
    // and a new append row follows.
    virtual void OnAppendRowStored(int row);
    // A record buffer freed with the rows that leave the grid.
    void RecordDrop(int row);

    VGridCoreView *m_view = nullptr;
    std::vector<VGridColumn> m_cols;

private:
    struct Record {
        void *buffer = nullptr;
        bool modified = false;
        quint64 used = 0;
    };
    void ShiftRows(int row, int delta);
    void TrimRecords();
    QString CopyText(const QList<int> &rows);

    int m_rowCount = 0;
    int m_rowAttrib = 0;
    int m_defaultAttrib = 0;
    int m_focusRow = rowNone;
    int m_focusCol = -1;
    QList<QPair<int, int>> m_selection;
    std::map<int, Record> m_records;
    quint64 m_tick = 0;
    bool m_recordUse = true;
    int m_editRow = 0, m_editCol = -1;
    bool m_editActive = false;
    QString m_clipboardName;
    unsigned m_clipboardFormat = 0;
    QMap<int, QString> m_filter; // column id -> text
    QString m_layoutName;
    int m_nextAutoId = 30001;
    int m_treeColId = -1;
    int m_resetDepth = 0;
    friend class VGridDbBase;
};
