#pragma once
#include "dedezov_export.h"
#include <QList>
#include <QString>
#include <QStringList>

// The lines a standard chapter is picked from: each an indented
// "code - text" (one tab per level), and the search of the picker.
class DEDEZOV_EXPORT VCapitoliStandardSelection {
public:
    struct Line {
        int level = 0;
        QString text;
    };
    // Levels and texts; a line more than one level below the deepest before
    // it (a first line not at level 0, say) throws VException.
    static QList<Line> Parse(const QStringList &lines);
    // The first line after `after` that holds the text, letter case aside;
    // -1 when none does.
    static int FindNext(const QStringList &lines, const QString &text, int after);
};
