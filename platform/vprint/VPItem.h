#pragma once
#include "vprint_export.h"
#include "VPFont.h"
#include "VEditorColor.h"
#include <QString>

// One thing placed on a page, in twips from the page's top left corner.
struct VPRINT_EXPORT VPItem {
    enum Kind { Text, Line, Fill };

    int kind = Text;
    double x = 0;      // Text: left end; Line: start; Fill: left
    double y = 0;      // Text: baseline; Line: start; Fill: top
    double width = 0;  // Text: advance; Line: x extent; Fill: width
    double height = 0; // Text: ascent (for the highlight); Line: y extent; Fill: height
    VPFont font;       // Text only
    QString text;      // Text only; may hold VPField characters
    VEditorColor color = VEditorColorAuto; // automatic: black text and lines
    int line = -1;     // index of the page's field line the text belongs to

    static VPItem MakeLine(double x1, double y1, double x2, double y2)
    {
        VPItem i;
        i.kind = Line;
        i.x = x1;
        i.y = y1;
        i.width = x2 - x1;
        i.height = y2 - y1;
        return i;
    }
    static VPItem MakeFill(double x, double y, double w, double h, VEditorColor color)
    {
        VPItem i;
        i.kind = Fill;
        i.x = x;
        i.y = y;
        i.width = w;
        i.height = h;
        i.color = color;
        return i;
    }
};
