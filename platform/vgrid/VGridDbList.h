#pragma once
#include "vgrid_export.h"
#include "VGridDbListBase.h"

#include "VdbListRecordset.h"
#include "VResourceLanguage.h"

// The list grid over a list recordset of items T: VGridDbListBase with the
// item hooks of a derived grid. The recordset and the data columns stay the
// caller's.
template <typename T>
class VGridDbList : public VGridDbListBase {
public:
    using Recordset = VdbListRecordset<T>;
    using Item_t = typename Recordset::Item_t;

    int SetRecordset(VdbRecordset *recordset, unsigned attributes) override
    {
        m_pList = dynamic_cast<Recordset *>(recordset);
        return VGridDbListBase::SetRecordset(m_pList, attributes);
    }
    Recordset *GetListRecordset() const { return m_pList; }
    Item_t *RowGetItem(int row) const { return m_pList ? m_pList->Get(RowGetBookmark(row)) : nullptr; }

    // A column without data column, its title from a string table.
    int ColAdd(int id, const VResourceLanguage &module, int stringId, int width, int flags)
    {
        return VGridDbListBase::ColAdd(id, module.LoadString(stringId), width, flags);
    }
    using VGridDbListBase::ColAdd;

    virtual int IsItemVisible(Item_t *) { return 1; }
    virtual void AddNewAfterId(long afterId) override { m_pList->AddNew(afterId); }
    virtual void OnItemDelete(Item_t *) {}
    virtual void OnItemAdd(Item_t *) {}
    virtual void OnItemUpdate(Item_t *) {}
    virtual void OnItemMove(Item_t *) {}

    // Row transfer: the source list of a stream (null refuses the intake),
    // the copy of one source item after afterId (the new id, 0 for none;
    // cancel set ends the intake and keeps nothing).
    virtual Recordset *DataOpenSource(VArchive &, VdbDatabase *, int, long, qint32 &) { return nullptr; }
    virtual long DataCopyItem(qint32, Item_t *, long, int &) { return 0; }

protected:
    int IsItemVisibleRow(VdbBookmark bm) override
    {
        return IsItemVisible(m_pList->Get(bm)) && VGridDbListBase::IsItemVisibleRow(bm);
    }
    void OnItemDeleteRow(VdbBookmark bm) override { OnItemDelete(m_pList->Get(bm)); }
    void OnItemAddRow(VdbBookmark bm) override { OnItemAdd(m_pList->Get(bm)); }
    void OnItemUpdateRow(VdbBookmark bm) override { OnItemUpdate(m_pList->Get(bm)); }
    void OnItemMoveRow(VdbBookmark bm) override { OnItemMove(m_pList->Get(bm)); }
    VdbRecordset *DataOpenSourceRs(VArchive &stream, VdbDatabase *source, int sameArchive, long archiveId,
                                   qint32 &context) override
    {
        m_pSource = DataOpenSource(stream, source, sameArchive, archiveId, context);
        return m_pSource;
    }
    long DataCopyItemRs(qint32 context, VdbRecordset *, VdbBookmark item, long afterId, int &cancel) override
    {
        return DataCopyItem(context, m_pSource->Get(item), afterId, cancel);
    }

private:
    Recordset *m_pList = nullptr;
    Recordset *m_pSource = nullptr;
};
