#pragma once
#include "dedezov_export.h"
#include "VFilterItemData.h"

class VdbLongColumn;

// Criteria of the database radio filter: the one chosen record id (0 none).
class DEDEZOV_EXPORT VFilterDBRadioData : public VFilterItemData {
public:
    VFilterDBRadioData();
    ~VFilterDBRadioData() override;

    void Reset() override;
    int IsApplied() const override;

    int Select(int &match, qint32 id) const;
    // The id column of the current row (loaded first).
    int Select(int &match, VdbLongColumn &column) const;

    qint32 m_nId = 0;
};

class VArchive;
// The criteria stream (see VFilterItemData.h). A reader that meets the end of
// the stream throws and leaves the criteria as they were.
DEDEZOV_EXPORT VArchive &operator<<(VArchive &ar, const VFilterDBRadioData &data);
DEDEZOV_EXPORT VArchive &operator>>(VArchive &ar, VFilterDBRadioData &data);
