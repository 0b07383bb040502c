#pragma once
#include "VGridDbValueColumn.h"

class VdbBoolColumn;

// A yes/no cell, shown as a check box; any non-zero value is yes.
class VGridDbBoolColumn : public VGridDbValueColumn {
public:
    explicit VGridDbBoolColumn(VdbBoolColumn &column);

    void DataExchange(VGridData &data) override;
};
