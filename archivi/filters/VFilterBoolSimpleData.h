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

#include "VFilterArchive.h"
// The criteria stream (see VFilterItemData.h). A reader that meets the end of
// the stream throws and leaves the criteria as they were.
DEDEZOV_EXPORT VFilterArchive &operator<<(VFilterArchive &ar, const VFilterBoolSimpleData &data);
DEDEZOV_EXPORT VFilterArchive &operator>>(VFilterArchive &ar, VFilterBoolSimpleData &data);
