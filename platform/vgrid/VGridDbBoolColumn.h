#pragma once
#include "vgrid_export.h"
#include "VGridDbValueColumn.h"

class VdbBoolColumn;

// A yes/no cell, shown as a check box; any non-zero value is yes.
class VGRID_EXPORT VGridDbBoolColumn : public VGridDbValueColumn {
public:
    explicit VGridDbBoolColumn(VdbBoolColumn &column);

    void DataExchange(VGridData &data) override;
};
