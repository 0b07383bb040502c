#pragma once
#include "veditor_export.h"
#include "VEditorColor.h"
#include <QList>

// A tab stop of a paragraph, position in twips.
struct VEDITOR_EXPORT VEditorTab {
    enum Kind { Left, Center, Right, Decimal, Bar };
    enum Leader { NoLeader, Dots, Hyphens, Underline, ThickLine, Equals };

    int position = 0;
    int kind = Left;
    int leader = NoLeader;

    bool operator==(const VEditorTab &) const = default;
};

// Paragraph attributes; lengths in twips as RTF counts them.
struct VEDITOR_EXPORT VEditorParaFormat {
    enum Alignment { Left, Center, Right, Justify };

    int alignment = Left;
    int leftIndent = 0;
    int rightIndent = 0;
    int firstIndent = 0;
    int spaceBefore = 0;
    int spaceAfter = 0;
    int lineSpacing = 0;   // 0 single; >0 at least, <0 exactly (RTF \sl)
    bool lineMultiple = false;
    QList<VEditorTab> tabs;
    VEditorColor background = VEditorColorAuto;

    bool operator==(const VEditorParaFormat &) const = default;
};
