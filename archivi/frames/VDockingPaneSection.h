#pragma once

class VDockingPaneFrameManager;

// The navigation list of an archive window (tree, task panel or shortcut bar
// in the widget layer): it lists the frames of a manager's table and shows the
// frame chosen through the manager.
class VDockingPaneSection {
public:
    virtual ~VDockingPaneSection();

    // Binds the list to a manager (null unbinds) and rebuilds it.
    virtual void Populate(VDockingPaneFrameManager *manager) = 0;
    // Selects the entry with that frame id and shows its frame.
    virtual void SelectSection(long id) = 0;
};
