#pragma once
#include "dedezov_export.h"
#include "VFilterItemData.h"

class VdbDoubleColumn;

// Criteria of a number range filter (doubles): one value (range 0) or a range
// with optional ends (range 1); with no bound, the no-value choice.
class DEDEZOV_EXPORT VFilterNumberRangeData : public VFilterItemData {
public:
    VFilterNumberRangeData();
    ~VFilterNumberRangeData() override;

    void Reset() override;
    int IsApplied() const override;

    int Select(int &match, double value, int null) const;
    // The column of the current row (loaded first) with its null state.
    int Select(int &match, VdbDoubleColumn &column) const;

    double m_dFrom = 0;
    int m_bFromAbsent = 1;
    double m_dTo = 0;
    int m_bToAbsent = 1;
    int m_bApplied = 0;
    int m_bRange = 0;
};

class VArchive;
// The criteria stream (see VFilterItemData.h). A reader that meets the end of
// the stream throws and leaves the criteria as they were.
DEDEZOV_EXPORT VArchive &operator<<(VArchive &ar, const VFilterNumberRangeData &data);
DEDEZOV_EXPORT VArchive &operator>>(VArchive &ar, VFilterNumberRangeData &data);
