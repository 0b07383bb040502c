/*
 * Measures text by arithmetic on the em alone, without real fonts. At size 24 the em is 240 twips,
 * so a character takes 120, or 132 in bold.
 */
#include "VPMeasureFixed.h"

double VPMeasureFixed::CharWidth(const VPFont &font)
{
    return font.EmTwips() * (font.bold ? 0.55 : 0.5);
}

double VPMeasureFixed::Width(const VPFont &font, QStringView text)
{
    return CharWidth(font) * double(text.size());
}

VPFontMetrics VPMeasureFixed::Metrics(const VPFont &font)
{
    VPFontMetrics m;
    m.ascent = font.EmTwips() * 0.8;
    m.descent = font.EmTwips() * 0.2;
    return m;
}
