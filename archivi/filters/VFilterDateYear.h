#pragma once
#include "dedezov_export.h"
#include "VFilterTree.h"
#include "VFilterDateYearData.h"

class VdbDatabase;

// Year filter: a tree of choices with one check box per year.
class DEDEZOV_EXPORT VFilterDateYear : public VFilterTree {
public:
    VFilterDateYear();
    ~VFilterDateYear() override;

    VFilterDateYearData *GetFilterData() { return static_cast<VFilterDateYearData *>(GetFilterDataInternal()); }
    // Binds criteria kept by the caller (never deleted here); null gives the
    // item criteria of its own.
    void SetFilterData(VFilterDateYearData *data) { SetFilterDataInternal(data); }

    using VFilterTree::Select;
    int Select(int &match, qint64 value, int null) { return GetFilterData()->Select(match, value, null); }

    // Appends a check box per year from first to last under the top node.
    void Load(int first, int last);
    // Empties the list, then offers every year from the earliest to the
    // latest date that the statements (separated by ";") find: each returns
    // in its first row the earliest and the latest date of some table.
    void Load(VdbDatabase *database, const QString &queries, const QString &fromColumn, const QString &toColumn);

protected:
    VFilterItemData *NewFilterData() override;
};
