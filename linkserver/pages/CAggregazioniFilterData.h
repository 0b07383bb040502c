#pragma once
#include "lumolink_export.h"
#include "VFilterTreeData.h"

// Criteria of the aggregations of a price list: the ticked aggregation ids
// (id 0 stands for the articles without aggregation) and how they combine.
// The mode is no part of the criteria stream: every new criteria object
// starts in union.
class LUMOLINK_EXPORT CAggregazioniFilterData : public VFilterTreeData {
public:
    enum Mode { Unione = 0, Intersezione = 1 };

    int GetMode() const { return m_nMode; }
    void SetMode(int mode) { m_nMode = mode; }

private:
    int m_nMode = Unione;
};
