#pragma once
#include "lumolink_export.h"
#include "CAggregazioniFilterData.h"
#include "VFilterDBTree.h"

class VArchivi;

// The aggregations of the open price list as a filter item: the ticked
// aggregations (and the articles without any, the null entry) combined by
// union or intersection, chosen in the combo box of the item's node. The
// recordset is the price list's, handed in; the item never opens one.
class LUMOLINK_EXPORT CAggregazioniFilter : public VFilterDBTree {
public:
    CAggregazioniFilter();
    ~CAggregazioniFilter() override;

    // The price list whose read-only state the item follows (borrowed).
    void SetArchivio(VArchivi *archivio) { m_pArchivio = archivio; }
    VArchivi *GetArchivio() const { return m_pArchivio; }
    CAggregazioniFilterData *GetFilterData() { return static_cast<CAggregazioniFilterData *>(VFilterTree::GetFilterData()); }

    void OnCreate() override;
    // Reloads the entries; the combo box shows the criteria's mode, which a
    // new criteria object (a new price list) puts back to union.
    void Load() override;
    int OnEditChanged(VFilterNode node) override;
    int OnButtonChanged(VFilterNode node) override;
    int IsReadOnly() override;
    int OpenRecordset() override;
    int IsApplied() override;
    QString ItemExtraText(VFilterNode node) override;

protected:
    VFilterItemData *NewFilterData() override;

private:
    VArchivi *m_pArchivio = nullptr;
};
