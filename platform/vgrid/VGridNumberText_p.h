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

// A cell has no field width for a fill ("*x") to fill: the fill character
// stands once where it is, so that "€* #.##0,00" shows "€ 58,40" as a
// pattern "€ #.##0,00" would, not "€58,40".
inline QString FillOnce(const QString &pattern)
{
    QString out;
    out.reserve(pattern.size() + 4);
    bool quoted = false;
    bool bracket = false;
    for (qsizetype i = 0; i < pattern.size(); ++i) {
        const QChar c = pattern.at(i);
        if (c == QLatin1Char('"') && !bracket)
            quoted = !quoted;
        else if (!quoted && c == QLatin1Char('['))
            bracket = true;
        else if (!quoted && c == QLatin1Char(']'))
            bracket = false;
        if (!quoted && !bracket && c == QLatin1Char('*') && i + 1 < pattern.size() && pattern.at(i + 1) != QLatin1Char('"')) {
            out += QLatin1Char('"') + pattern.at(i + 1) + QLatin1Char('"');
            ++i;
            continue;
        }
        out += c;
    }
    return out;
}

inline QString Format(double value, const QString &pattern, quint32 *colour)
{
    QString text;
    int c = 0;
    VNumber(value, pattern.contains(QLatin1Char('*')) ? FillOnce(pattern) : pattern, text, &c);
    if (colour)
        *colour = ColourOf(c);
    return text;
}

} // namespace VGridNumberText_p
