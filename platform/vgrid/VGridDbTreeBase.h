#pragma once
#include "vgrid_export.h"
#include "VGridDbBase.h"

#include <functional>

// The tree grid over a tree recordset, apart from its item type (the
// template VGridDbTree<T> adds that): each record is a row indented under
// its parent, a collapsed node has no rows for its subtree, and the rows
// can be added, removed and moved inside the tree.
//
// An item is expanded while its recordset attribute word holds attrExpanded;
// the mark survives the collapse of an ancestor. Rows exist only for
// visible records: the top-level items that OnTreeLoadFilter accepts, each
// followed by its visible subtree.
class VGRID_EXPORT VGridDbTreeBase : public VGridDbBase {
public:
    enum { attrExpanded = 4 };

    VGridDbTreeBase();
    ~VGridDbTreeBase() override;

    // Binds a tree recordset (or none) and fills the rows; attributes are
    // the row attributes asked for (attrEdit ... attrMove). 1 when rows were
    // loaded, 0 when nothing is bound or the load failed.
    virtual int TreeLoad(VdbRecordset *recordset, unsigned attributes);
    // Rows under the item that are shown while it is expanded.
    int VisibleSubtree(VdbBookmark bm) const;
    bool IsExpanded(VdbBookmark bm) const;
    // Where a record created for row r goes: after A (0 = first), under P
    // (0 = top level).
    void GetInsertPosition(int row, long &after, long &parent) const;

    int OnTreeGetAttrib(int row) override;
    int RowCanExpand(int row) override;
    int RowExpand(int row, int redraw) override;
    int RowCanCollapse(int row) override;
    int RowCollapse(int row, int redraw) override;
    void RowExpandAll(int redraw) override;
    void RowCollapseAll(int redraw) override;

    int RowAdd(int row, int count, int flags) override;
    int RowCanAddAfter(int row, int flags) override;
    int RowAddAfter(int row, int count, int flags, int *firstRow) override;
    int RowCanAddSub(int row) override;
    int RowAddSub(int row) override;
    int RecordSave(int row, void *record) override;
    int RowRemove(int first, int count, int redraw) override;
    void OnRowRemoveProgressSetRange(int row, int count) override;

    int RowCanUp(int row) override;
    int RowUp(int row) override;
    int RowCanDown(int row) override;
    int RowDown(int row) override;
    int RowCanLeft(int row) override;
    int RowLeft(int row) override;
    int RowCanRight(int row) override;
    int RowRight(int row) override;

    void OnRowTrackMenuLoad(QList<int> &commands, int row) override;
    void OnHeadTrackMenuLoad(QList<int> &commands) override;
    int OnRowCanCommand(int id, int row) override;
    int OnRowCommand(int id, int row) override;
    int OnHeadCanCommand(int id) override;
    int OnHeadCommand(int id) override;

    int RowHasData(VGridDataObject &data) override;
    int RowDataLoad(VGridDataObject &data) override;
    void RowFilterUpdate() override;

protected:
    // Hooks on bookmarks; VGridDbTree<T> turns them into its item hooks.
    virtual int OnTreeLoadFilterRow(VdbBookmark bm);
    // Asked for each item below a shown one, whenever a subtree is shown or
    // counted; zero hides the item with its subtree. It must answer the
    // same for an item until the rows are loaded again.
    virtual int OnTreeLoadFilterChildRow(VdbBookmark) { return 1; }
    virtual void TreeAddNew(long afterId);
    virtual void TreeMoveId(long id);
    virtual void OnTreeItemDeleteRow(VdbBookmark) {}
    virtual void OnTreeItemNewRow(VdbBookmark) {}
    virtual void OnTreeItemUpdateRow(VdbBookmark) {}
    virtual void OnTreeItemMoveRow(VdbBookmark) {}
    // The source recordset of a paste of the grid's own format; none.
    virtual VdbRecordset *OnTreeDataOpenRow(VGridDataObject &) { return nullptr; }
    void OnAppendRowStored(int row) override;

    unsigned m_loadAttributes = 0;

private:
    void FillSubtree(VdbBookmark bm, std::vector<VdbBookmark> &out) const;
    void SetExpandedDeep(VdbBookmark bm, bool expanded);
    int TreeAttrib(int row, VdbBookmark bm);
    long IdOf(VdbBookmark bm) const;
    // Stores a new record after A under P, filled from record when given.
    long StoreNew(long after, long parent, void *record);
    // Takes the block of a row and its visible subtree out of the rows.
    std::vector<VdbBookmark> TakeBlock(int row);
    void PutBlock(int row, const std::vector<VdbBookmark> &block);
    // A move of a row's block: the focus leaves the rows, the database
    // changes (a failure is reported and changes nothing), the rows follow,
    // the focus returns to the moved item.
    int RunMove(int row, const std::function<void()> &change, const std::function<void()> &place);
};
