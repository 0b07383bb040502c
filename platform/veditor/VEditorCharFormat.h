#pragma once
#include "veditor_export.h"
#include "VEditorColor.h"

// Character attributes of a run of text.
struct VEDITOR_EXPORT VEditorCharFormat {
    enum Underline { UnderlineNone, UnderlineSingle, UnderlineDouble, UnderlineDotted, UnderlineWords };
    enum Vertical { Baseline, Superscript, Subscript };

    int font = 0;                  // index into the document's font table
    int size = 24;                 // half-points, as RTF counts them
    bool bold = false;
    bool italic = false;
    int underline = UnderlineNone;
    bool strike = false;
    int vertical = Baseline;
    VEditorColor color = VEditorColorAuto;
    VEditorColor highlight = VEditorColorAuto; // none when automatic

    bool operator==(const VEditorCharFormat &) const = default;
};
