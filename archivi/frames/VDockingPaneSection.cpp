/*
 * Holds section settings shared by the whole process: a style kept in memory and a drag-and-drop
 * switch cached from the registry.
 */
#include "VDockingPaneSection.h"
#include "VRegistry.h"

namespace {
int s_nSectionStyle = VDockingPaneSection::StyleTaskPanel;
int s_nSectionDragDrop = -1; // not read yet
} // namespace

VDockingPaneSection::~VDockingPaneSection() = default;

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

int VDockingPaneSection::IsSectionDragDrop()
{
    // Comparing with 0 turns a stored 5 into 1, so the cache is never negative again after this
    // read.
    if (s_nSectionDragDrop < 0)
        s_nSectionDragDrop = VRegistry().GetProfileInt(QStringLiteral("Settings"), QStringLiteral("SectionDragDrop"), 0) != 0;
    return s_nSectionDragDrop;
}

void VDockingPaneSection::SetSectionDragDrop(int on)
{
    const int value = on != 0 ? 1 : 0;
    // An unread cache is -1 and matches neither value, so a first call always writes.
    if (value == s_nSectionDragDrop)
        return;
    s_nSectionDragDrop = value;
    VRegistry().WriteProfileInt(QStringLiteral("Settings"), QStringLiteral("SectionDragDrop"), value);
}

void VDockingPaneSection::OnSinkUpdate(VSinkServer *, const VSinkHint &)
{
}
