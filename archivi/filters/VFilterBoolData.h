#pragma once
#include "archivi/filters/VFilterItemData.h"

// Criteria of the yes/no filter: rows whose value equals the chosen one (1
// yes, 0 no) as integers pass.
class VFilterBoolData : public VFilterItemData {
public:
    VFilterBoolData();
    ~VFilterBoolData() override;

    void Reset() override;
    int IsApplied() const override;

    int Select(int &match, int value) const;

    int m_nValue = 0;
    int m_bApplied = 0;
};
