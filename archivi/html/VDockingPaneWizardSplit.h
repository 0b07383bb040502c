#pragma once
#include "dedezov_export.h"

// The split bar of the wizard view between the sheet and the page body:
// 3 pixels wide, dragged with the mouse and kept inside the view.
class DEDEZOV_EXPORT VDockingPaneWizardSplit {
public:
    static constexpr int Width = 3;
    static constexpr int InitialPosition = 210;

    // The left edge of the tracker for the mouse at x during a drag that
    // started offset pixels right of the mouse (split position minus the
    // mouse x), in a view width pixels wide: 0 at the far left, the right
    // edge less the bar at the far right.
    static int TrackerLeft(int mouseX, int offset, int width);
};
