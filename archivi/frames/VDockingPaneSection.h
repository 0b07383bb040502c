#pragma once
#include "dedezov_export.h"

class VDockingPaneFrameManager;

// The navigation list of an archive window (tree, task panel or shortcut bar
// in the widget layer): it lists the frames of a manager's table and shows the
// frame chosen through the manager.
class DEDEZOV_EXPORT VDockingPaneSection {
public:
    // Styles of the section control: 0 tree, 2 shortcut bar, any other value
    // task panel.
    enum { StyleTree = 0, StyleTaskPanel = 1, StyleShortcutBar = 2 };

    virtual ~VDockingPaneSection();

    // Default style of the section controls created later (set once at
    // start-up from the settings).
    static void SetStyle(int nStyle);
    static int GetStyle();
    // The control kind a style value stands for (unknown values: task panel).
    static int GetControlKind(int nStyle);

    // Binds the list to a manager (null unbinds) and rebuilds it.
    virtual void Populate(VDockingPaneFrameManager *manager) = 0;
    // Selects the entry with that frame id and shows its frame.
    virtual void SelectSection(long id) = 0;
};
