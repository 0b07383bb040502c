/*
 * Classifies entries by type, though a non-zero pane id alone also makes a pane.
 */
#include "VDockingPaneFramePaneInfo.h"

int VDockingPaneFramePaneInfo::IsPane() const
{
    return (nPaneID != 0 || (nType >= Pane && nType <= FrameBegin)) ? 1 : 0;
}

bool VDockingPaneFramePaneInfo::IsBlockBegin() const
{
    return nType == Head || nType == FrameBegin || nType == TabBegin || nType == HelpBegin;
}

bool VDockingPaneFramePaneInfo::IsBlockEnd() const
{
    // End, which closes the head's list, is not counted.
    return nType == FrameEnd || nType == TabEnd || nType == HelpEnd;
}
