#pragma once
#include "vprint_export.h"
#include "VPMeasure.h"

// A measure with fixed proportions: every character is half an em wide
// (bold ones a tenth more), the ascent four fifths of the em and the descent
// one fifth. Layout under it is exact and the same on every machine.
class VPRINT_EXPORT VPMeasureFixed : public VPMeasure {
public:
    double Width(const VPFont &font, QStringView text) override;
    VPFontMetrics Metrics(const VPFont &font) override;

    static double CharWidth(const VPFont &font);
};
