#pragma once
#include "dedezov_export.h"
#include "VFilterItemData.h"

class VdbLongColumn;

// Criteria of a whole-number filter: one value, or the no-value choice.
class DEDEZOV_EXPORT VFilterNumberLongData : public VFilterItemData {
public:
    VFilterNumberLongData();
    ~VFilterNumberLongData() override;

    void Reset() override;
    int IsApplied() const override;

    int Select(int &match, qint32 value, int null) const;
    // The column of the current row (loaded first) with its null state.
    int Select(int &match, VdbLongColumn &column) const;

    qint32 m_nValue = 0;
    int m_bNoValue = 1;
    int m_bApplied = 0;
};

class VArchive;
// The criteria stream (see VFilterItemData.h). A reader that meets the end of
// the stream throws and leaves the criteria as they were.
DEDEZOV_EXPORT VArchive &operator<<(VArchive &ar, const VFilterNumberLongData &data);
DEDEZOV_EXPORT VArchive &operator>>(VArchive &ar, VFilterNumberLongData &data);
