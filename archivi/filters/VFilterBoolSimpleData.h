#pragma once
#include "dedezov_export.h"
#include "VFilterItemData.h"

// Criteria of the switch filter: only the state; the owner decides what being
// switched on means.
class DEDEZOV_EXPORT VFilterBoolSimpleData : public VFilterItemData {
public:
    VFilterBoolSimpleData();
    ~VFilterBoolSimpleData() override;

    void Reset() override;
    int IsApplied() const override;

    int m_nState = 0;
};

class VArchive;
// The criteria stream (see VFilterItemData.h). A reader that meets the end of
// the stream throws and leaves the criteria as they were.
DEDEZOV_EXPORT VArchive &operator<<(VArchive &ar, const VFilterBoolSimpleData &data);
DEDEZOV_EXPORT VArchive &operator>>(VArchive &ar, VFilterBoolSimpleData &data);
