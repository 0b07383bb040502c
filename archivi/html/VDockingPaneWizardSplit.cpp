#include "VDockingPaneWizardSplit.h"

#include <algorithm>

int VDockingPaneWizardSplit::TrackerLeft(int mouseX, int offset, int width)
{
    if (mouseX < offset + Width)
        return 0;
    if (mouseX > width - offset)
        return std::max(0, width - Width);
    // Within the view the bar never passes its right edge.
    return std::clamp(mouseX, 0, std::max(0, width - Width));
}
