#include "VDockingPaneSection.h"

VDockingPaneSection::~VDockingPaneSection() = default;

namespace {
int s_nSectionStyle = VDockingPaneSection::StyleTaskPanel;
}

void VDockingPaneSection::SetStyle(int nStyle)
{
    s_nSectionStyle = nStyle;
}

int VDockingPaneSection::GetStyle()
{
    return s_nSectionStyle;
}

int VDockingPaneSection::GetControlKind(int nStyle)
{
    if (nStyle == StyleTree || nStyle == StyleShortcutBar)
        return nStyle;
    return StyleTaskPanel;
}
