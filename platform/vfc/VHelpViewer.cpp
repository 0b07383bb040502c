/*
 * Keeps one viewer pointer for the process without owning it; a viewer clears it on destruction if
 * still installed.
 */
#include "VHelpViewer.h"

namespace {
VHelpViewer *s_viewer = nullptr;
}

VHelpViewer::~VHelpViewer()
{
    if (s_viewer == this)
        s_viewer = nullptr;
}

VHelpViewer *VHelpViewer::Current()
{
    return s_viewer;
}

VHelpViewer *VHelpViewer::Install(VHelpViewer *viewer)
{
    VHelpViewer *previous = s_viewer;
    s_viewer = viewer;
    return previous;
}
