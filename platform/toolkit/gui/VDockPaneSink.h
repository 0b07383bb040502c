#pragma once
#include "toolkit_gui_export.h"
#include <QPoint>

class VDockPane;

// What a docking-pane notification carries.
struct TOOLKIT_GUI_EXPORT VDockPaneEvent {
    enum Code : unsigned {
        WindowAsked = 1, // a pane without its window is shown: attach one
        RightClick = 2,  // right click on a pane's caption or tab
        PaneClosed = 3,  // a pane was closed (by the user or by the program)
        Action = 4,      // a docking action; actions 0 to 9 may be refused
        ContextMenu = 5, // the context-menu key on a pane
    };
    enum ActionCode : int {
        Floating = 0, Floated = 1, Closing = 2, Closed = 3, Docking = 4, Docked = 5,
        Attaching = 6, Attached = 7, Pinning = 8, Pinned = 9, LastRefusable = 9,
        Activated = 14,
    };

    VDockPane *pane = nullptr;
    int action = 0;
    bool cancel = false; // set by the receiver to refuse a refusable action
    QPoint point;        // screen position of clicks and menus
};

// The owner of a pane host hears of its panes here.
class TOOLKIT_GUI_EXPORT VDockPaneSink {
public:
    virtual ~VDockPaneSink() = default;
    virtual long OnDockPaneNotify(unsigned code, VDockPaneEvent &event) = 0;
};
