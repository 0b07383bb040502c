#pragma once
#include "vgrid_export.h"
#include "VGridDbRtfColumn.h"

// The rich-text column of a tree grid over items T (a derived grid replaces
// its exchange where it shows more than the plain text).
template <typename T>
class VGridDbTreeRtfColumn : public VGridDbRtfColumn {
public:
    using VGridDbRtfColumn::VGridDbRtfColumn;
};
