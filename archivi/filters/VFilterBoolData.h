#pragma once
#include "dedezov_export.h"
#include "VFilterItemData.h"

class VdbBoolColumn;

// Criteria of the yes/no filter: rows whose value equals the chosen one (1
// yes, 0 no) as integers pass.
class DEDEZOV_EXPORT VFilterBoolData : public VFilterItemData {
public:
    VFilterBoolData();
    ~VFilterBoolData() override;

    void Reset() override;
    int IsApplied() const override;

    int Select(int &match, int value) const;
    // The column of the current row (loaded first); a null column is tested
    // by the value it holds.
    int Select(int &match, VdbBoolColumn &column) const;

    int m_nValue = 0;
    int m_bApplied = 0;
};

class VArchive;
// The criteria stream (see VFilterItemData.h). A reader that meets the end of
// the stream throws and leaves the criteria as they were.
DEDEZOV_EXPORT VArchive &operator<<(VArchive &ar, const VFilterBoolData &data);
DEDEZOV_EXPORT VArchive &operator>>(VArchive &ar, VFilterBoolData &data);
