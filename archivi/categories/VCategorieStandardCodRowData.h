#pragma once
#include "dedezov_export.h"
#include <QList>
#include <QString>

// One tree level of the renumbering of category codes: the pattern that
// gives the codes of the level and what goes with them.
//
// Pattern language: a text in double quotes is fixed; a run of digits is a
// numeric counter as wide as the run that starts at its value ("001" counts
// 001, 002, ...; a number wider than the mask grows to the left); '#' is a
// digit place shown blank when the number is shorter, allowed only at the
// start or right after a closing quote; a run of letters is a letter counter
// that starts at its own value and keeps each letter's case (A, B, ..., Z,
// AA, ... as spreadsheet columns). Blanks outside quotes are ignored; any
// other character outside quotes refuses the pattern.
struct DEDEZOV_EXPORT VCategorieStandardCodRowData {
    struct Elemento_t {
        enum Kind { Testo = 0, Numero = 1, Lettere = 2 };
        int kind = Testo;
        long start = 0;  // start value of a numeric counter
        QString text;    // the fixed text, the digit mask, or the letters
        bool operator==(const Elemento_t &) const = default;
    };

    explicit VCategorieStandardCodRowData(unsigned level = 1)
        : level(level), enabled(level == 1 ? 1 : 0)
    {
    }

    // Rebuilds the elements from the pattern: their number, or 0 for a
    // refused pattern with position at the offending character (the
    // elements read before it stay).
    int ParsePattern(int &position);
    // The code of the n-th sibling (from 0).
    QString RenderCode(int n) const;

    unsigned level;
    QString pattern;
    QList<Elemento_t> elements;
    int oldCode = 0;    // the current code follows the new one
    int parentCode = 0; // the parent's code goes in front
    int enabled;
    unsigned number = 1;
};
