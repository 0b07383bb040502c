#pragma once
#include "archivi/filters/VFilterItemData.h"

class VdbLongColumn;

// Criteria of the database radio filter: the one chosen record id (0 none).
class VFilterDBRadioData : public VFilterItemData {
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

#include "archivi/filters/VFilterArchive.h"
// The criteria stream (see VFilterItemData.h). A reader that meets the end of
// the stream throws and leaves the criteria as they were.
VFilterArchive &operator<<(VFilterArchive &ar, const VFilterDBRadioData &data);
VFilterArchive &operator>>(VFilterArchive &ar, VFilterDBRadioData &data);
