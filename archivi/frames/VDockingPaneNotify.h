#pragma once
#include "dedezov_export.h"

class VAbstractDockingPane;

// What a docking-pane notification carries: the pane (or clicked object) and,
// for docking actions, the action code and the flag that refuses it.
struct DEDEZOV_EXPORT VDockingPaneNotify {
    // Notification codes.
    enum Code : unsigned { WindowAsked = 1, RightClick = 2, PaneClosed = 3, Action = 4, ContextMenu = 5 };
    // Docking action codes: 0 to 9 move, float, close, dock, attach or pin a
    // pane; Activated makes a pane the active one.
    enum ActionCode : int { LastMovingAction = 9, Activated = 14 };

    VAbstractDockingPane *pane = nullptr;
    int action = 0;
    bool cancel = false;
    // Screen position of a context menu; negative: the mouse position.
    int x = -1;
    int y = -1;
};
