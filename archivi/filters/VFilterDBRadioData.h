#pragma once
#include "archivi/filters/VFilterItemData.h"

// Criteria of the database radio filter: the one chosen record id (0 none).
class VFilterDBRadioData : public VFilterItemData {
public:
    VFilterDBRadioData();
    ~VFilterDBRadioData() override;

    void Reset() override;
    int IsApplied() const override;

    int Select(int &match, qint32 id) const;

    qint32 m_nId = 0;
};
