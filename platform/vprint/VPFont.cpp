/*
 * Turns a character format of a rich text into the font used for measuring and drawing. A font
 * index outside the document's table leaves the family empty, and a missing size becomes 24
 * half-points.
 */
#include "VPFont.h"

#include "VEditorDocument.h"

VPFont VPFont::FromFormat(const VEditorDocument &document, const VEditorCharFormat &format)
{
    VPFont font;
    const QList<VEditorFont> &fonts = document.GetFonts();
    if (format.font >= 0 && format.font < fonts.size())
        font.family = fonts.at(format.font).name;
    font.size = format.size > 0 ? format.size : 24;
    // Size 24 becomes 16; the floor of 2 keeps tiny sizes from rounding to 0.
    if (format.vertical != VEditorCharFormat::Baseline)
        font.size = qMax(2, font.size * 2 / 3);
    font.bold = format.bold;
    font.italic = format.italic;
    font.underline = format.underline != VEditorCharFormat::UnderlineNone;
    font.strike = format.strike;
    return font;
}
