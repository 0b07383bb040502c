/*
 * Splits tab-indented chapter lines into level and text, and searches them by text.
 */
#include "VCapitoliStandardSelection.h"

#include "VException.h"

QList<VCapitoliStandardSelection::Line> VCapitoliStandardSelection::Parse(const QStringList &lines)
{
    QList<Line> out;
    int deepest = -1;
    for (const QString &text : lines) {
        int level = 0;
        while (level < text.size() && text.at(level) == QLatin1Char('\t'))
            ++level;
        // deepest is the level of the line before, -1 at the start: levels 0, 1, 2, 0 pass, while
        // 0, 2 or a first line at 1 throws.
        if (level > deepest + 1)
            V_THROW(VException, QStringLiteral("Argomento non valido / Invalid argument"));
        deepest = level;
        out.append({level, text.mid(level)});
    }
    return out;
}

int VCapitoliStandardSelection::FindNext(const QStringList &lines, const QString &text, int after)
{
    const QString wanted = text.toLower();
    // A negative after starts at the first line; the search does not wrap round, and an empty text
    // matches the next line.
    for (int i = std::max(after + 1, 0); i < lines.size(); ++i)
        if (lines[i].toLower().contains(wanted))
            return i;
    return -1;
}
