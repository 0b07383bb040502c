#pragma once
#include "vprint_export.h"
#include "VPFont.h"
#include <QStringView>

// Vertical metrics of a font, in twips.
struct VPRINT_EXPORT VPFontMetrics {
    double ascent = 0;
    double descent = 0;
    double leading = 0;
    double Height() const { return ascent + descent; }
};

// Measures text for the layout. The layout works in twips and never touches
// a paint device: the widget side supplies a measure over real fonts, tests
// and headless runs use VPMeasureFixed.
class VPRINT_EXPORT VPMeasure {
public:
    virtual ~VPMeasure();
    // Advance width of the text in twips.
    virtual double Width(const VPFont &font, QStringView text) = 0;
    virtual VPFontMetrics Metrics(const VPFont &font) = 0;
};
