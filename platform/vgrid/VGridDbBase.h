#pragma once
#include "vgrid_export.h"
#include "VGridCore.h"

#include "VdbBookmark.h"

#include <vector>

class VdbRecordset;
class VGridDbColumn;
class VProgress;

// What the database grids over a list and over a tree recordset share: the
// data columns and the row record they fill, one bookmark per grid row
// (null for a row without stored record), the database steps and the
// removal progress. The recordset is borrowed.
class VGRID_EXPORT VGridDbBase : public VGridCore {
public:
    VGridDbBase();
    ~VGridDbBase() override;

    // --- columns ---
    // Adds a grid column whose values come from a data column (owned by the
    // caller); column id 30001 and up when none is given.
    int ColDbAdd(int id, VGridDbColumn *column, const QString &title, int width, int flags);
    int ColDbAdd(VGridDbColumn *column, const QString &title, int width, int flags);
    int ColDbAdd(const VResourceLanguage &module, int stringId, VGridDbColumn *column, int width, int flags);
    // A grid column without data column.
    int ColAdd(int id, const QString &title, int width, int flags) override;
    using VGridCore::ColAdd;
    // A data column loaded and saved with the record but not shown.
    void AddHiddenColumn(VGridDbColumn *column);
    VGridDbColumn *GetDbColumn(int col) const;
    // A data column is being destroyed: the buffers go, and the column
    // leaves the grid (its part is destructed when it still can be).
    void OnColumnGone(VGridDbColumn *column, bool canDestruct);
    int GetRecordSize() const { return m_recordSize; }
    void ColRemove(int col, int redraw) override;
    void OnColMove(int from, int to) override;

    VdbRecordset *GetRecordset() const { return m_pRecordset; }
    VdbBookmark RowGetBookmark(int row) const;
    // The grid row that shows a bookmark; rowNone when none does.
    int RowFind(VdbBookmark bm) const;
    long RowGetId(int row) const;
    bool RowHasRecord(int row) const override;
    // Whether a record passes the row filter (true while none is set).
    bool RowFilterMatchBookmark(VdbBookmark bm);

    // --- records and cells ---
    // The record an exchange of the row works on (row 0: the record a
    // filter test lends).
    void *RecordForExchange(int row) const { return row == 0 ? m_filterRecord : RecordGet(row); }
    void *RecordLoad(int row) override;
    void RecordDestroy(int row, void *record) override;
    void DataExchange(VGridData &data) override;
    int OnEditCell(int row, int col) override;
    // The grid's own handling first, then the cell's data column.
    int OnEditEvent(int event, int row, int col) override;
    QList<QPair<QVariant, QString>> CellGetChoices(int row, int col) override;
    void CellReload(int row, int col) override;
    void RowReload(int row, bool resync) override;
    void RowReload(bool resync) override;

    // --- database steps on the bound recordset ---
    // Makes the row's record current: 0 for a row without one, or when the
    // move failed (shown when showError is non-zero).
    virtual int dbMove(int row, int showError);
    void dbEdit();
    void dbUpdate();
    void dbCancelUpdate();
    void dbDelete();
    void dbResync();
    void dbResyncAll();
    void dbAddNewAt(long id);
    // Moves a record under parent after afterId (0: first); throws when the
    // recordset refuses the place.
    void dbReParent(long id, long afterId, long parentId);

    // --- removal ---
    void OnRowRemoveProgressCreate() override;
    void OnRowRemoveProgressStepIt(int delta) override;
    void OnRowRemoveProgressDestroy() override;
    VProgress *GetRemoveProgress() const { return m_pProgress; }

protected:
    // Loading the rows: the focus leaves them, selection and buffers go,
    // the recordset is bound and the row rights asked for (the low four
    // bits of attributes) are set; answers those bits. Ends with EndLoad
    // once m_rows holds the records, or EndLoadEmpty (answers 0).
    int BeginLoad(VdbRecordset *recordset, unsigned attributes);
    int EndLoad(int kept);
    int EndLoadEmpty(int kept);
    // Drops a pending change after a failure, whatever it throws.
    void dbCancelQuietly();
    // Widens the removal progress by n steps.
    void ProgressAddRange(qint64 n);
    // Every bound data column writes its part into the recordset's columns.
    void SaveColumns(void *record);
    void BeginDeleteCheck();
    void EndDeleteCheck();
    // Row list and the grid's rows change together: these keep m_rows.
    void RowsInsert(int row, const std::vector<VdbBookmark> &bookmarks);
    void RowsErase(int row, int count);

    VdbRecordset *m_pRecordset = nullptr;
    std::vector<VdbBookmark> m_rows;      // entry row-1 for grid row row
    std::vector<VGridDbColumn *> m_dbCols; // one per grid column, null for none
    std::vector<VGridDbColumn *> m_hiddenCols;
    int m_recordSize = 0;
    VProgress *m_pProgress = nullptr;
    qint64 m_progressUpper = 0;
    void *m_filterRecord = nullptr;

private:
    void Register(VGridDbColumn *column);
    void LoadColumns(void *record, bool stored);
};
