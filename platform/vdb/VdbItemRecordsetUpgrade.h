#pragma once
#include "VdbItemRecordset.h"
#include "VdbRecordsetUpgrade.h"

// Import reader of the list and tree recordset templates: keys of existing
// rows come from their items.
template <typename T>
class VdbItemRecordsetUpgrade : public VdbRecordsetUpgrade {
public:
    using Item_t = typename VdbItemRecordset<T>::Item_t;

    QString GetCode(int) override { return GetCode(); }
    QString GetSearchCode(VdbBookmark bm) override
    {
        Item_t *item = GetTable() ? GetTable()->Get(bm) : nullptr;
        return item ? GetSearchCode(item) : QString();
    }
    // Key of an existing row's item.
    virtual QString GetSearchCode(Item_t *item) = 0;
    // Key of the row read by Load.
    virtual QString GetCode() = 0;

    VdbItemRecordset<T> *GetTable() const { return static_cast<VdbItemRecordset<T> *>(m_pRecordset); }
};
