#pragma once
#include "dedezov_export.h"
#include "VFilterTree.h"
#include "VFilterDateYearData.h"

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

protected:
    VFilterItemData *NewFilterData() override;
};
