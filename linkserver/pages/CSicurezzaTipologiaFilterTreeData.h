#pragma once
#include "lumolink_export.h"
#include "VFilterItemData.h"

// Criteria of the phase-type filter of the safety pages: the chosen type
// (-1: none chosen, the "not assigned" choice) and whether it applies.
class LUMOLINK_EXPORT CSicurezzaTipologiaFilterTreeData : public VFilterItemData {
public:
    CSicurezzaTipologiaFilterTreeData() = default;
    void Reset() override;
    int IsApplied() const override { return m_bApplied; }

    // Leaves match alone and answers 0 when not applied; else match := match
    // and (type is the chosen type), answer 1.
    int Select(int &match, int type) const;

    int m_nTipo = 0;
    int m_bApplied = 0;
};
