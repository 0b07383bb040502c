#pragma once
#include "dedezov_export.h"
#include "VFilterTreeData.h"

class VdbDateColumn;

// Criteria of the year filter: the set of chosen years.
class DEDEZOV_EXPORT VFilterDateYearData : public VFilterTreeData {
public:
    VFilterDateYearData();
    ~VFilterDateYearData() override;

    using VFilterTreeData::Select;
    // The year of the value in local time; a row without a date (null or 0)
    // is year 0, which the year list never offers.
    int Select(int &match, qint64 value, int null) const;
    // The column of the current row (loaded first); null is year 0.
    int Select(int &match, VdbDateColumn &column) const;
};

class VArchive;
// The criteria stream (see VFilterItemData.h). A reader that meets the end of
// the stream throws and leaves the criteria as they were.
DEDEZOV_EXPORT VArchive &operator<<(VArchive &ar, const VFilterDateYearData &data);
DEDEZOV_EXPORT VArchive &operator>>(VArchive &ar, VFilterDateYearData &data);
