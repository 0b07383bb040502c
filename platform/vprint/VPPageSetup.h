#pragma once
#include "vprint_export.h"
#include "VPSize.h"

// Paper and margins of a print, in twips. A4 portrait with 2 cm margins
// unless the print says otherwise.
struct VPRINT_EXPORT VPPageSetup {
    int width = 11906;
    int height = 16838;
    int left = 1134;
    int top = 1134;
    int right = 1134;
    int bottom = 1134;

    int BodyWidth() const { return width - left - right; }
    int BodyHeight() const { return height - top - bottom; }
    bool IsLandscape() const { return width > height; }

    bool operator==(const VPPageSetup &) const = default;
};
