#pragma once
#include "vfc_export.h"
#include <QString>

// What a number pattern says about one of its sections (see VNumber.h for
// the grammar): how many decimals the value keeps, how it is rounded, which
// separators and colour it shows.
struct VFC_EXPORT VNumberInfo {
    enum Colour { NoColour = 0, Nero, Blu, Ciano, Verde, Magenta, Rosso, Bianco, Giallo };

    int sections = 0;   // sections read so far
    long digits = 2;    // decimals of the value (a "%" shows two fewer)
    long rounding = 5;  // threshold digit for VNumberRound
    QString thousand;   // "." when the section groups thousands, else empty
    QString decimal = QStringLiteral(",");
    int colour = NoColour;
    QChar fill;         // the fill character, null when none
    int percent = 0;    // how many "%" the section holds
    int position = 0;   // where the next section starts: the ";" or the end
};

// Reads the section that starts at info.position (skipping the ";" found
// there), so that repeated calls walk the sections in turn. Returns 1, or 0
// when the section cannot be read (an unknown colour, an unclosed quote or
// bracket); info is then left as it was.
VFC_EXPORT int VNumberGetInfo(const QString &pattern, VNumberInfo &info);
// Fills info from the section the value is shown with. Returns 1 or 0.
VFC_EXPORT int VNumberGetInfo(double value, const QString &pattern, VNumberInfo &info);

// The colour as 0xRRGGBB, or defaultRgb for NoColour.
VFC_EXPORT unsigned int VNumberColor(int colour, unsigned int defaultRgb);
