#pragma once
#include "dedezov_export.h"
#include "VFilterItemData.h"

class VdbLongColumn;

// Criteria of a whole-number range filter: as the double range, on longs.
class DEDEZOV_EXPORT VFilterNumberLongRangeData : public VFilterItemData {
public:
    VFilterNumberLongRangeData();
    ~VFilterNumberLongRangeData() override;

    void Reset() override;
    int IsApplied() const override;

    int Select(int &match, qint32 value, int null) const;
    // The column of the current row (loaded first) with its null state.
    int Select(int &match, VdbLongColumn &column) const;

    qint32 m_nFrom = 0;
    int m_bFromAbsent = 1;
    qint32 m_nTo = 0;
    int m_bToAbsent = 1;
    int m_bApplied = 0;
    int m_bRange = 0;
};

class VArchive;
// The criteria stream (see VFilterItemData.h). A reader that meets the end of
// the stream throws and leaves the criteria as they were.
DEDEZOV_EXPORT VArchive &operator<<(VArchive &ar, const VFilterNumberLongRangeData &data);
DEDEZOV_EXPORT VArchive &operator>>(VArchive &ar, VFilterNumberLongRangeData &data);
