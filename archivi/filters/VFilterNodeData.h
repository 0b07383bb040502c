#pragma once
#include "dedezov_export.h"
#include <QString>

// The own font of a node; used only when its face name is not empty.
struct DEDEZOV_EXPORT VFilterNodeFont {
    QString face;
    int pointSize = 0;
    int weight = 0; // 0 the pane's, 700 bold
    bool italic = false;

    bool operator==(const VFilterNodeFont &other) const = default;
};

// What the filter pane keeps for one node beside its text and item data:
// how it is edited, its button, command, colours and the texts it shows.
// A node without such data behaves as a plain label.
struct DEDEZOV_EXPORT VFilterNodeData {
    VFilterNodeFont font;
    qint32 textColor = -1; // -1: the pane's colour
    qint32 backColor = -1;
    int editType = 0;      // VFilterItemHost::EditType
    int buttonType = 0;    // VFilterItemHost::ButtonType
    unsigned command = 0;  // node command (a menu or a plain command); 0 none
    int enable = 1;        // 0: ignores clicks and keys, commits nothing
    int check = 0;         // state of the check box or radio button
    int image = -1;        // image index; -1 none
    int labelWidth = 0;    // painted width of the label, for hit tests
    QString comboStrings;  // choices of a combo node, separated by "\r"
    QString valueText;     // text of an edit-field or combo node
    int comboSelection = -1;
    QString extraText;     // shown in brackets at the right end of the row
};
