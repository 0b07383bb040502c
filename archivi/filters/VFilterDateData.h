#pragma once
#include "dedezov_export.h"
#include "VFilterItemData.h"

class VdbDateColumn;

// Criteria of a single-date filter: one day, or the no-value choice that
// selects rows without a date (null or 0). Dates are seconds since 1970 UTC,
// compared by their local day.
class DEDEZOV_EXPORT VFilterDateData : public VFilterItemData {
public:
    VFilterDateData();
    ~VFilterDateData() override;

    void Reset() override;
    int IsApplied() const override;

    int Select(int &match, qint64 value, int null) const;
    // The column of the current row (loaded first); null is no date.
    int Select(int &match, VdbDateColumn &column) const;

    qint64 m_tDate = 0;
    int m_bNoValue = 1;
    int m_bApplied = 0;
};

class VArchive;
// The criteria stream (see VFilterItemData.h). A reader that meets the end of
// the stream throws and leaves the criteria as they were.
DEDEZOV_EXPORT VArchive &operator<<(VArchive &ar, const VFilterDateData &data);
DEDEZOV_EXPORT VArchive &operator>>(VArchive &ar, VFilterDateData &data);
