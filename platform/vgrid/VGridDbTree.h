#pragma once
#include "vgrid_export.h"
#include "VGridDbTreeBase.h"

#include "VdbTreeRecordset.h"
#include "VResourceLanguage.h"

class VGridDataObject;

// The tree grid over a tree recordset of items T: VGridDbTreeBase with the
// item hooks of a derived grid. The recordset and the data columns stay the
// caller's.
template <typename T>
class VGridDbTree : public VGridDbTreeBase {
public:
    using Recordset = VdbTreeRecordset<T>;
    using Item_t = typename Recordset::Item_t;

    int TreeLoad(VdbRecordset *recordset, unsigned attributes) override
    {
        m_pTree = dynamic_cast<Recordset *>(recordset);
        return VGridDbTreeBase::TreeLoad(m_pTree, attributes);
    }
    Recordset *GetTreeRecordset() const { return m_pTree; }
    Item_t *RowGetItem(int row) const { return m_pTree ? m_pTree->Get(RowGetBookmark(row)) : nullptr; }
    // The row that shows the item; rowNone when none does.
    int TreeFindRow(Item_t *item) const { return item ? RowFind(item->GetBookmark()) : rowNone; }

    // Columns with a data column (owned by the caller).
    int ColAdd(int id, VGridDbColumn *column, const QString &title, int width, int flags)
    {
        return ColDbAdd(id, column, title, width, flags);
    }
    int ColAdd(VGridDbColumn *column, const QString &title, int width, int flags)
    {
        return ColDbAdd(column, title, width, flags);
    }
    int ColAdd(const VResourceLanguage &module, int stringId, VGridDbColumn *column, int width, int flags)
    {
        return ColDbAdd(module, stringId, column, width, flags);
    }
    // A column without data column, its title from a string table.
    int ColAdd(int id, const VResourceLanguage &module, int stringId, int width, int flags)
    {
        return VGridDbTreeBase::ColAdd(id, module.LoadString(stringId), width, flags);
    }
    using VGridDbTreeBase::ColAdd;

    // Asked for each top-level item while rows are loaded; non-zero shows it
    // with its expanded subtree.
    virtual int OnTreeLoadFilter(Item_t *) { return 1; }
    // Asked for each item below a shown one; zero hides it with its subtree.
    virtual int OnTreeLoadFilterChild(Item_t *) { return 1; }
    virtual void OnTreeItemDelete(Item_t *) {}
    virtual void OnTreeItemNew(Item_t *) {}
    virtual void OnTreeItemUpdate(Item_t *) {}
    virtual void OnTreeItemMove(Item_t *) {}
    // The source recordset of a paste of the grid's own format; none.
    virtual Recordset *OnTreeDataOpen(VGridDataObject &) { return nullptr; }

protected:
    int OnTreeLoadFilterRow(VdbBookmark bm) override
    {
        return OnTreeLoadFilter(m_pTree->Get(bm)) && VGridDbTreeBase::OnTreeLoadFilterRow(bm);
    }
    int OnTreeLoadFilterChildRow(VdbBookmark bm) override { return OnTreeLoadFilterChild(m_pTree->Get(bm)); }
    void TreeAddNew(long afterId) override { m_pTree->AddNew(afterId); }
    void TreeMoveId(long id) override { m_pTree->MoveId(id); }
    void OnTreeItemDeleteRow(VdbBookmark bm) override { OnTreeItemDelete(m_pTree->Get(bm)); }
    void OnTreeItemNewRow(VdbBookmark bm) override { OnTreeItemNew(m_pTree->Get(bm)); }
    void OnTreeItemUpdateRow(VdbBookmark bm) override { OnTreeItemUpdate(m_pTree->Get(bm)); }
    void OnTreeItemMoveRow(VdbBookmark bm) override { OnTreeItemMove(m_pTree->Get(bm)); }
    VdbRecordset *OnTreeDataOpenRow(VGridDataObject &data) override { return OnTreeDataOpen(data); }

private:
    Recordset *m_pTree = nullptr;
};
