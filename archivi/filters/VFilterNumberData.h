#pragma once
#include "dedezov_export.h"
#include "VFilterItemData.h"

class VdbDoubleColumn;

// Criteria of a number filter: one double, or the no-value choice that
// selects rows whose value is null.
class DEDEZOV_EXPORT VFilterNumberData : public VFilterItemData {
public:
    VFilterNumberData();
    ~VFilterNumberData() override;

    void Reset() override;
    int IsApplied() const override;

    int Select(int &match, double value, int null) const;
    // The column of the current row (loaded first) with its null state.
    int Select(int &match, VdbDoubleColumn &column) const;

    double m_dValue = 0;
    int m_bNoValue = 1;
    int m_bApplied = 0;
};

class VArchive;
// The criteria stream (see VFilterItemData.h). A reader that meets the end of
// the stream throws and leaves the criteria as they were.
DEDEZOV_EXPORT VArchive &operator<<(VArchive &ar, const VFilterNumberData &data);
DEDEZOV_EXPORT VArchive &operator>>(VArchive &ar, VFilterNumberData &data);
