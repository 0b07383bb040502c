#pragma once
#include "VdbLongColumn.h"
#include "VdbRecordset.h"

#include <new>

class VProgress;

// Common part of the list and tree recordset templates: every row carries an
// item, the caller's record T followed by the owning recordset and the row's
// bookmark. The table class fills T in OnItemGetData; callers then walk items
// instead of bookmarks.
template <typename T>
class VdbItemRecordset : public VdbRecordset {
public:
    struct Item_t : public T {
        VdbItemRecordset *m_pOwner = nullptr;
        VdbBookmark m_bookmark;

        VdbBookmark GetBookmark() const { return m_bookmark; }
        VdbItemRecordset *GetOwner() const { return m_pOwner; }
        long GetId() const { return m_pOwner->GetId(m_bookmark); }
        Item_t *GetParent() const { return m_pOwner->Get(m_pOwner->VdbRecordset::GetParent(m_bookmark)); }
        Item_t *GetFirstChildren() const { return m_pOwner->Get(m_pOwner->GetFirstChild(m_bookmark)); }
        Item_t *GetLastChildren() const { return m_pOwner->Get(m_pOwner->GetLastChild(m_bookmark)); }
        Item_t *GetNext() const { return m_pOwner->Get(m_pOwner->VdbRecordset::GetNext(m_bookmark)); }
        Item_t *GetPrev() const { return m_pOwner->Get(m_pOwner->VdbRecordset::GetPrev(m_bookmark)); }
        int GetLevel() const { return m_pOwner->VdbRecordset::GetLevel(m_bookmark); }
        int GetAttrib() const { return m_pOwner->IsSelected(m_bookmark); }
        void SetAttrib(int attrib) const { m_pOwner->SetSelected(m_bookmark, attrib); }
        int CountAllChildren() const { return m_pOwner->VdbRecordset::CountAllChildren(m_bookmark); }
    };

    explicit VdbItemRecordset(VdbDatabase *database = nullptr)
        : VdbRecordset(database)
    {
        SetExtraData(int(sizeof(Item_t)));
    }
    ~VdbItemRecordset() override { VdbRecordset::Close(); }

    using VdbRecordset::Open;
    using VdbRecordset::Delete;

    void AddColumnId(VdbLongColumn &column, const char *name, const char *table = nullptr)
    {
        m_pColumnId = &column;
        AddColumn(column, name, table);
        SetIdName(QString::fromUtf8(name));
    }
    void AddColumnIdArchive(VdbLongColumn &column, const char *name, const char *table = nullptr)
    {
        m_pColumnArchive = &column;
        AddColumn(column, name, table);
        SetArchiveName(QString::fromUtf8(name));
    }
    void AddColumnOrder(VdbLongColumn &column, const char *name, const char *table = nullptr)
    {
        m_pColumnOrder = &column;
        AddColumn(column, name, table);
        SetInsOrderName(QString::fromUtf8(name));
    }

    Item_t *Get(long id) const { return id == 0 ? nullptr : Get(GetBookmark(id)); }
    Item_t *Get(VdbBookmark bm) const { return static_cast<Item_t *>(GetExtraData(bm)); }
    Item_t *GetFirst() const { return GetCount() < 1 ? nullptr : Get(VdbRecordset::GetFirst()); }
    Item_t *GetLast() const { return GetCount() < 1 ? nullptr : Get(VdbRecordset::GetLast()); }
    long GetIdArchive() const { return m_pColumnArchive ? m_pColumnArchive->GetValue() : 0; }

    void MoveItem(Item_t *item) { MoveBookmark(item ? item->m_bookmark : VdbBookmark()); }
    void Order(Item_t *item) { VdbRecordset::Order(item ? item->m_bookmark : VdbBookmark()); }
    bool HaveSelected() const { return VdbRecordset::HaveSelected(); }
    bool HaveSelected(Item_t *item) const { return item && IsSelected(item->m_bookmark); }
    bool HaveChildrenSelected(Item_t *item) const { return item && VdbRecordset::HaveChildrenSelected(item->m_bookmark); }
    void GetItemPath(Item_t *item, QList<long> &path) const { path = item ? GetPath(item->m_bookmark) : QList<long>(); }

    virtual bool MoveId(long id) { return Move(id); }
    // Opens the rows of one archive (0 = all).
    virtual int Open(long archiveId, VProgress * = nullptr)
    {
        if (IsOpen())
            Close();
        SetArchiveDefault(archiveId);
        SetExtraData(int(sizeof(Item_t)));
        VdbRecordset::Open();
        return 1;
    }
    // A new row after the sibling row id (0 = first).
    virtual void AddNew(long id) { AddNewAfter(id); }
    // Deletes row id with its subtree; OnDelete gets the progress for every row.
    virtual int Delete(long id, VProgress *progress = nullptr)
    {
        if (!Move(id))
            return 0;
        VProgress *saved = m_pDeleteProgress;
        m_pDeleteProgress = progress;
        try {
            const int result = VdbRecordset::Delete();
            m_pDeleteProgress = saved;
            return result;
        } catch (...) {
            m_pDeleteProgress = saved;
            throw;
        }
    }
    int Delete() override { return Delete(GetIdValue(), nullptr); }

    // Order of two sibling items; 0 keeps the order column.
    virtual int Compare(Item_t *, Item_t *) { return 0; }
    // Fills the item from the current row.
    virtual void OnItemGetData(Item_t *) {}
    // Deletes the item's row; non-zero lets the deletion go on.
    virtual int OnDelete(Item_t *item, VProgress *) { return VdbRecordset::OnDelete(item->m_bookmark); }
    // Writes the row being added from the source's current row (its item
    // when the source holds items of this kind); the new id, 0 skips it.
    virtual long OnCopy(VdbRecordset &source, Item_t *, VdbTableMaps *maps) { return VdbRecordset::OnCopy(source, maps); }
    // Writes the item's row (the current row) into the row stream; by default
    // the layer's own form of the row.
    virtual void OnExport(VArchive &ar, Item_t *, void *context) { VdbRecordset::OnExport(ar, context); }

protected:
    void ConstructExtraData(void *block) override { new (block) Item_t(); }
    void DestructExtraData(void *block) override { static_cast<Item_t *>(block)->~Item_t(); }
    void OnNodeGetData(VdbBookmark bm) override
    {
        Item_t *item = Get(bm);
        item->m_pOwner = this;
        item->m_bookmark = bm;
        OnItemGetData(item);
    }
    int OrderCompare(VdbBookmark a, VdbBookmark b) override { return Compare(Get(a), Get(b)); }
    int OnDelete(VdbBookmark bm) override { return OnDelete(Get(bm), m_pDeleteProgress); }
    long OnCopy(VdbRecordset &source, VdbTableMaps *maps) override
    {
        auto *items = dynamic_cast<VdbItemRecordset *>(&source);
        return OnCopy(source, items ? items->Get(source.GetBookmark()) : nullptr, maps);
    }
    void OnExport(VArchive &ar, void *context) override { OnExport(ar, Get(GetBookmark()), context); }

    VdbLongColumn *m_pColumnId = nullptr;
    VdbLongColumn *m_pColumnArchive = nullptr;
    VdbLongColumn *m_pColumnOrder = nullptr;

private:
    VProgress *m_pDeleteProgress = nullptr;
};
