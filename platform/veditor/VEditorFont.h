#pragma once
#include "veditor_export.h"
#include <QString>

// One entry of a document's font table.
struct VEDITOR_EXPORT VEditorFont {
    enum Family { Nil, Roman, Swiss, Modern, Script, Decor, Tech, Bidi };

    QString name;
    int family = Nil;
    int charset = 0; // the RTF charset number (0 ANSI, 2 symbol, 238 central European, ...)
    int pitch = 0;   // 0 default, 1 fixed, 2 variable

    bool operator==(const VEditorFont &) const = default;
};
