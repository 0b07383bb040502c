#pragma once
#include "VNumber.h"

#include <QString>

// Numbers shown in cells: the pattern's text and its colour as 0xFFRRGGBB
// (0 when the pattern names none).
namespace VGridNumberText_p {

inline quint32 ColourOf(int index)
{
    // Nero, Blu, Ciano, Verde, Magenta, Rosso, Bianco, Giallo
    static const quint32 rgb[] = {0x000000, 0x0000FF, 0x00FFFF, 0x008000, 0xFF00FF, 0xFF0000, 0xFFFFFF, 0xFFFF00};
    return index >= 1 && index <= 8 ? 0xFF000000u | rgb[index - 1] : 0;
}

inline QString Format(double value, const QString &pattern, quint32 *colour)
{
    QString text;
    int c = 0;
    VNumber(value, pattern, text, &c);
    if (colour)
        *colour = ColourOf(c);
    return text;
}

} // namespace VGridNumberText_p
