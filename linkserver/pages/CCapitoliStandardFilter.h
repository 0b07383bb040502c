#pragma once
#include "lumolink_export.h"
#include "VFilterDBTree.h"

class VCapitoliStandardTable;

// The standard chapters of a database as a filter item: the chapter table
// opens for the length of each operation on the item's database.
class LUMOLINK_EXPORT CCapitoliStandardFilter : public VFilterDBTree {
public:
    CCapitoliStandardFilter();
    ~CCapitoliStandardFilter() override;

    int OpenRecordset() override;
    void CloseRecordset() override;
    int IsApplied() override;
    QString ItemExtraText(VFilterNode node) override;

    // Whether the next open passes the first-open flag (the table then adds
    // the standard chapters it lacks): only the first time.
    int IsFirstOpen() const { return m_bFirstOpen; }

protected:
    VFilterItemData *NewFilterData() override;

private:
    int m_bFirstOpen = 1;
    VCapitoliStandardTable *m_pTable = nullptr;
};
