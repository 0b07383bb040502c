/*
 * Supplies defaults for frames that take no main view messages or report no position: result 0 and
 * an empty rectangle.
 */
#include "VAbstractDockingPaneFrame.h"

VAbstractDockingPaneFrame::~VAbstractDockingPaneFrame() = default;

long VAbstractDockingPaneFrame::SendMainViewMessage(unsigned, long, void *)
{
    return 0;
}

void VAbstractDockingPaneFrame::GetWindowRect(int &left, int &top, int &right, int &bottom) const
{
    left = top = right = bottom = 0;
}
