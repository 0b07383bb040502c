#pragma once
#include "archivi/filters/VFilterItemData.h"

// Criteria of the switch filter: only the state; the owner decides what being
// switched on means.
class VFilterBoolSimpleData : public VFilterItemData {
public:
    VFilterBoolSimpleData();
    ~VFilterBoolSimpleData() override;

    void Reset() override;
    int IsApplied() const override;

    int m_nState = 0;
};
