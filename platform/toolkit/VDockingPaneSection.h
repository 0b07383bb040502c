#pragma once

// Default style of the section controls of docking panes created later:
// 0 tree, 2 shortcut bar, any other value task panel.
class VDockingPaneSection {
public:
    enum { StyleTree = 0, StyleTaskPanel = 1, StyleShortcutBar = 2 };

    static void SetStyle(int nStyle);
    static int GetStyle();
    // The control kind a style value stands for (unknown values: task panel).
    static int GetControlKind(int nStyle);
};
