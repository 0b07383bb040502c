#pragma once
#include "vgrid_export.h"
#include <QString>

// A column of a grid: its id, title, width and how its cells are edited.
// The values themselves come from the grid's DataExchange (for a database
// grid, from the column's data column).
struct VGRID_EXPORT VGridColumn {
    // How a cell is shown and edited (one delegate per kind).
    enum Kind {
        kindText = 0,
        kindNumber,    // right-aligned, a display pattern
        kindDate,
        kindBool,      // a check box
        kindList,      // one of a list of choices
        kindRtf,       // preview of a rich text
        kindReference, // code and text of a row of another table
        kindLink,      // read-only text drawn as a link; a click raises eventLink
        kindColour,    // a colour: a swatch of the cell's colour before its text
    };
    enum Flags {
        flagReadOnly = 0x01,
        flagHidden = 0x02,
        flagAutoSize = 0x04, // takes the room left by the others
        // With flagAutoSize: the other self-sizing columns fit their title
        // and cells, this one takes what is left (never less than its width).
        flagStretch = 0x08,
        // A small button at the right edge of the cell; a click raises
        // eventButton.
        flagButton = 0x10,
    };

    int id = 0;
    QString title;
    int width = 80;
    int flags = 0;
    int kind = kindText;

    bool IsReadOnly() const { return flags & flagReadOnly; }
    bool IsHidden() const { return flags & flagHidden; }
};
