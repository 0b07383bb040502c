#pragma once
#include "vdb_export.h"
#include "VdbBookmark.h"
#include "VdbRecycleStore.h"
#include "VdbRowTree.h"

#include <QDateTime>
#include <QHash>
#include <QList>
#include <QString>
#include <QVariant>
#include <QVariantList>
#include "VdbValues.h"
#include <vector>

class QObject;
class VArchive;
class VdbColumn;
class VdbDatabase;
class VdbRecordsetUpgrade;
class VdbTableMaps;
class VProgress;

// A table or tree of rows, all loaded into memory and bound to column
// objects. Every row has a bookmark that stays valid while it is loaded, a
// block of caller-defined extra data and a selection mark. With a parent
// column the rows form a tree; with an order column siblings keep the
// insertion order that the user gave them.
//
// The columns hold the values of the current row (MoveBookmark, Move). New
// rows are placed with AddNewAt, AddNewAfter or AddNewLast and written by
// Update; Edit + Update changes the current row.
//
// The rows in memory are a VdbRowTree and deleted rows go to a
// VdbRecycleStore; new behaviour of either goes there, and the members here
// forward to them.
class VDB_EXPORT VdbRecordset {
public:
    explicit VdbRecordset(VdbDatabase *database = nullptr);
    virtual ~VdbRecordset();
    VdbRecordset(const VdbRecordset &) = delete;
    VdbRecordset &operator=(const VdbRecordset &) = delete;

    void SetDatabase(VdbDatabase *database) { m_pDatabase = database; }
    VdbDatabase *GetDatabase() const { return m_pDatabase; }

    // --- set-up (before Open) ---
    // Binds a column; `table` qualifies the name in free SQL with joins.
    void AddColumn(VdbColumn &column, const char *name, const char *table = nullptr);
    void SetOpenTable(const QString &table, int = 1) { m_table = table; }
    QString GetOpenTable() const { return m_table; }
    void SetIdName(const QString &name) { m_idName = name; }
    void SetIdParentName(const QString &name) { m_parentName = name; }
    void SetArchiveName(const QString &name) { m_archiveName = name; }
    void SetInsOrderName(const QString &name) { m_orderName = name; }
    // Only the rows of this archive (0 = all); new rows get it too.
    void SetArchiveDefault(long archiveId) { m_archiveDefault = archiveId; }
    long GetArchiveDefault() const { return m_archiveDefault; }
    // Condition on the rows, with "?" for the values.
    void SetOpenFilter(const QString &condition, const VdbValues &values = {});
    QString GetOpenFilter() const { return m_filter; }
    QVariantList GetOpenFilterValues() const { return m_filterValues; }
    void AddOpenFilter(const QString &condition, const VdbValues &values = {});
    // Order of the rows of a list without order column (SQL ORDER BY text).
    void SetOpenOrder(const QString &order) { m_openOrder = order; }
    QString GetOpenOrder() const { return m_openOrder; }
    // A free query instead of the table (rows cannot then be changed).
    void SetOpenSQL(const QString &sql, const VdbValues &values = {});
    QString GetOpenSQL() const { return m_openSql; }
    QVariantList GetOpenSQLValues() const { return m_sqlValues; }
    // Bytes of extra data per row (ConstructExtraData fills them).
    void SetExtraData(int size) { m_extraSize = size; }
    int GetExtraDataSize() const { return m_extraSize; }

    // --- opening ---
    virtual void Open();
    virtual void Close();
    bool IsOpen() const { return m_bOpen; }
    // Whether rows can be added, changed and deleted: a table with an id
    // column on a database open for writing.
    bool CanUpdate() const;
    // Rereads every row; bookmarks and extra data are rebuilt. Selection
    // marks and attribute words follow their rows by id.
    void ResyncAll();

    // --- rows ---
    int GetCount() const { return m_tree.Count(); }
    VdbBookmark GetFirst() const;           // first top-level row
    VdbBookmark GetLast() const;            // last top-level row
    VdbBookmark GetNext(VdbBookmark bm) const;  // next sibling
    VdbBookmark GetPrev(VdbBookmark bm) const;  // previous sibling
    VdbBookmark GetParent(VdbBookmark bm) const;
    VdbBookmark GetFirstChild(VdbBookmark bm) const;
    VdbBookmark GetLastChild(VdbBookmark bm) const;
    // Next row in table order (parents before their children).
    VdbBookmark GetNextInOrder(VdbBookmark bm) const;
    int GetLevel(VdbBookmark bm) const;     // 0 at the top
    // Ids from the top-level ancestor down to the row.
    QList<long> GetPath(VdbBookmark bm) const;
    int CountChildren(VdbBookmark bm) const;
    int CountAllChildren(VdbBookmark bm) const;
    VdbBookmark GetBookmark(long id) const;
    VdbBookmark GetBookmark() const { return VdbBookmark(m_pCurrent); }
    long GetId(VdbBookmark bm) const;
    void *GetExtraData(VdbBookmark bm) const;
    // Value of a bound column of any row without moving to it.
    int SetFieldBuffered(const VdbColumn &column) const;
    bool GetFieldBufferedValue(VdbBookmark bm, int index, QVariant &out) const;

    // --- current row ---
    bool Move(long id);
    void MoveBookmark(VdbBookmark bm);
    long GetIdValue() const;
    bool IsEditing() const { return m_editMode != editNone; }
    // Whether the row being edited is a new one (AddNew*), not yet stored.
    bool IsAdding() const { return m_editMode == editAdd; }

    // --- changes ---
    void Edit();
    void AddNew() { AddNewLast(0); }
    void AddNewAt(long id);       // in the place of row id (0 = first)
    void AddNewAfter(long id);    // after row id (0 = first)
    void AddNewLast(long parent); // last child of parent (0 = top level)
    // Writes the row begun with Edit or AddNew*; returns its id.
    virtual long Update();
    void CancelUpdate();
    // Rereads the current row.
    void Resync();
    // Deletes the current row with its subtree (after the delete checks;
    // into the recycle store when there is one). Returns 0 when a row's
    // OnDelete refused; then nothing is deleted.
    virtual int Delete();
    int DeleteData(VdbBookmark bm);
    // Moves row id under parent (0 = top) after sibling `after` (0 = first);
    // with parent 0 and an `after` row, beside that row under its parent.
    // 0 when refused (a row cannot go below itself).
    int ReParent(long id, long after, long parent);
    // Renumbers the order column below a row, or everywhere for a null bookmark.
    void Order(VdbBookmark bm = VdbBookmark());

    // Copies the rows of another recordset (of this or another database)
    // into this one, parents before children and in their order, each placed
    // as the last child of its copied parent. Old id -> new id pairs go into
    // `maps` under the source's table name. Returns the number of rows copied.
    int Copy(VdbRecordset &source, VdbTableMaps *maps = nullptr, int onlySelected = 0, VProgress *progress = nullptr);
    // Parent of the row being added (0 = top level).
    void SetIdParentValue(long parent);
    // The parent the row being added or edited will have once stored (0 =
    // top level); the current row's parent when no change is pending.
    long GetIdParentValue() const;

    // --- row stream (table export and import) ---
    // Writes the rows in table order, parents first: all of them, or with
    // onlySelected the marked rows and their ancestors; with a non-zero
    // archiveId only the rows of that archive. OnExport writes each row's
    // values; context is handed to it unchanged. Returns 1; 0 when the
    // recordset is not open, the user stopped or a failure was reported.
    virtual int Export(VArchive &ar, long archiveId = 0, VProgress *progress = nullptr, void *context = nullptr, int onlySelected = 0);
    // Reads a row stream written by Export in one transaction: every row of
    // it is read by the upgrader when one is given (with search non-zero an
    // existing row with the same key is updated rather than a new one added),
    // else by OnImport into a new row. New rows go under the new row of their
    // parent in the stream, top-level ones under parentId (0 = top level),
    // with archiveId as archive when non-zero. Stream id -> new id pairs go
    // into maps under the open table's name. Returns 1; 0 when the recordset
    // is not open, the user stopped or a failure was reported: then the table
    // and maps are as before.
    virtual int Import(unsigned version, VArchive &ar, VdbTableMaps *maps = nullptr, VProgress *progress = nullptr, long archiveId = 0,
                       long parentId = 0, VdbRecordsetUpgrade *upgrade = nullptr, int search = 0);

    // --- selection marks ---
    void SetSelected(VdbBookmark bm, int selected = 1);
    int IsSelected(VdbBookmark bm) const;
    bool HaveSelected() const;
    bool HaveChildrenSelected(VdbBookmark bm) const;
    void ResetSelect();
    // A word per row for the views that show it (a tree grid's expanded
    // mark), apart from the selection marks; 0 for a new row.
    int GetViewAttrib(VdbBookmark bm) const;
    void SetViewAttrib(VdbBookmark bm, int attrib);
    // Bit 1: the ancestors of every marked row are marked too (mark 2);
    // bit 2: their descendants as well (mark 4).
    void AnalizeSelect(int kind);

    // --- recycle store ---
    // Deleted rows go to `table` (layout: Id, IdArchive, Name, Position,
    // Deleted, Value, Restore) instead of being lost.
    void DefineRecycled(const QString &table, int = 0) { m_recycle.Define(table); }
    QString GetRecycledTable() const { return m_recycle.Table(); }
    bool IsRecycled() const { return m_recycle.IsDefined(); }
    QList<VdbRecycledRow> GetRecycledRows() const;
    // The text a row goes by in the recycle store.
    QString GetRecycledNameOf(VdbBookmark bm) { return bm.IsNull() ? QString() : GetRecycledName(bm); }
    // Clipboard format of the recycled-items stream that the recycle-bin
    // dialog drags out (name "VdbRecycled" and the recycle table); 0 when
    // the recordset has no recycle store.
    unsigned GetRecycledClipboardFormat() const;
    QString GetRecycledClipboardName() const;
    // The recycle-bin dialog is a widget: it installs itself here. It is
    // shown for the recordset (modeless; the answer is the hook's).
    using RecycledDialog = int (*)(VdbRecordset *recordset, QObject *parent);
    static void SetRecycledDialog(RecycledDialog dialog, int (*isShown)(const VdbRecordset *));
    int ShowRecycledDialog(QObject *parent = nullptr);
    int IsRecycledDialogShow() const;
    // Brings rows back under `parent` after `after`; returns the new id of
    // the top row, 0 when the recycled entry does not exist.
    long RecycledRestore(long recycledId, int flags, long after, long parent);
    void RecycledRemove(long recycledId);

    // The value of a bound column of the current row by its name (a long
    // binary value is fetched); an invalid value for a name not bound.
    QVariant GetFieldValue(const QString &name);
    // Sets a bound column of the row being edited or added by its name;
    // false for a name not bound.
    bool SetFieldValue(const QString &name, const QVariant &value);
    VdbColumn *FindColumn(const QString &name) const;

    // --- lazy columns ---
    void LoadColumn(VdbColumn &column);
    void BeginNoLoad() { ++m_noLoadDepth; }
    void EndNoLoad() { --m_noLoadDepth; }

    QString GetIdName() const { return m_idName; }
    QString GetIdParentName() const { return m_parentName; }
    QString GetArchiveName() const { return m_archiveName; }
    QString GetInsOrderName() const { return m_orderName; }
    const std::vector<VdbColumn *> &Columns() const { return m_columns; }

protected:
    // Hooks of the per-row extra data: construction (zero-filled block) and destruction.
    virtual void ConstructExtraData(void *block);
    virtual void DestructExtraData(void *block);
    // Called with the row current after it was loaded or changed.
    virtual void OnNodeGetData(VdbBookmark bm);
    // Order of two siblings: non-zero to override the order column.
    virtual int OrderCompare(VdbBookmark a, VdbBookmark b);
    // Deletes one row from the table; 0 refuses (the deletion is undone).
    virtual int OnDelete(VdbBookmark bm);
    // Fills the row being added from the source's current row and writes it;
    // returns the new id (0 skips the row). By default every column of the
    // same name except id, parent, archive and order is copied.
    virtual long OnCopy(VdbRecordset &source, VdbTableMaps *maps);
    // Text and place of a row for the recycle store.
    virtual QString GetRecycledName(VdbBookmark bm);
    // Writes the current row's values into the row stream. By default every
    // bound column except id, parent, archive and order, in binding order,
    // in the column stream form.
    virtual void OnExport(VArchive &ar, void *context);
    // Reads one row written by OnExport into the row that Import prepared
    // and stores it (Update); a reader that does not call Update skips the row.
    virtual void OnImport(unsigned version, VArchive &ar, VdbTableMaps *maps);

private:
    enum EditMode { editNone, editEdit, editAdd };
    int ColumnIndex(const QString &name) const;
    QString Quote(const QString &name) const;
    QString SelectList() const;
    // The statement that reads the open table's rows, with its values.
    QString TableSQL(QVariantList &values, bool ordered) const;
    // The rows of a statement, made in blocks.
    std::vector<VdbRow *> ReadRows(const QString &sql, const QVariantList &values);
    VdbRow *NewRow(const QVector<QVariant> &values);
    void FreeRow(VdbRow *row);
    void LinkTree(const std::vector<VdbRow *> &rows);
    void SortChildren(std::vector<VdbRow *> &list);
    void LoadCurrent(VdbRow *row, bool lazy);
    void RefreshNode(VdbRow *row);
    void RenumberSiblings(VdbRow *parent, bool force = false);
    VdbRecycleStore::Entry RecycledEntry(VdbRow *top);
    bool IsStreamColumn(int index) const;
    QList<VdbRow *> ExportRows(long archiveId, int onlySelected) const;
    void ImportRows(unsigned version, VArchive &ar, VdbTableMaps *maps, VProgress *progress, long archiveId, long parentId,
                    VdbRecordsetUpgrade *upgrade, int search);
    void StoreRecycled(VdbRow *row);

    VdbDatabase *m_pDatabase;
    std::vector<VdbColumn *> m_columns;
    QString m_table, m_idName, m_parentName, m_archiveName, m_orderName, m_openOrder, m_openSql;
    QString m_filter;
    QVariantList m_filterValues, m_sqlValues;
    long m_archiveDefault = 0;
    int m_extraSize = 0;
    int m_noLoadDepth = 0;
    int m_idIndex = -1, m_parentIndex = -1, m_archiveIndex = -1, m_orderIndex = -1;
    bool m_bOpen = false;

    VdbRowTree m_tree;
    VdbRecycleStore m_recycle;
    VdbRow *m_pCurrent = nullptr;
    EditMode m_editMode = editNone;
    VdbRow *m_addParent = nullptr;
    VdbRow *m_addAfter = nullptr;
    bool m_addFirst = false;

    friend class VdbRecordsetForEach;
};

// Keeps long binary columns of a recordset from loading while rows are
// visited; Load(1) on such a column then fetches its value on demand.
class VDB_EXPORT VdbNoLoadColumn {
public:
    explicit VdbNoLoadColumn(VdbRecordset &recordset) : m_rs(recordset) { m_rs.BeginNoLoad(); }
    ~VdbNoLoadColumn() { m_rs.EndNoLoad(); }
    VdbNoLoadColumn(const VdbNoLoadColumn &) = delete;
    VdbNoLoadColumn &operator=(const VdbNoLoadColumn &) = delete;

private:
    VdbRecordset &m_rs;
};
