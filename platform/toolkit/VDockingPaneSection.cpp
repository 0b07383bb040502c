/*
 * Stores the style exactly as given; only GetControlKind narrows it, so 7 stays 7 in GetStyle but
 * maps to 1.
 */
#include "VDockingPaneSection.h"

namespace {
int s_nStyle = VDockingPaneSection::StyleTaskPanel;
}

void VDockingPaneSection::SetStyle(int nStyle)
{
    s_nStyle = nStyle;
}

int VDockingPaneSection::GetStyle()
{
    return s_nStyle;
}

int VDockingPaneSection::GetControlKind(int nStyle)
{
    if (nStyle == StyleTree || nStyle == StyleShortcutBar)
        return nStyle;
    return StyleTaskPanel;
}
