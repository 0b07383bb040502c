/*
 * Keeps one theme for the process and a list of the living managers, which constructor and
 * destructor maintain and SetTheme walks.
 */
#include "VDockingPaneManager.h"

namespace {
// Theme of a manager created before any setting was read.
int s_nTheme = 0;
}

VDockingPaneManager::VDockingPaneManager()
    : m_nTheme(s_nTheme)
{
    Managers().append(this);
}

VDockingPaneManager::~VDockingPaneManager()
{
    Managers().removeOne(this);
}

QList<VDockingPaneManager *> &VDockingPaneManager::Managers()
{
    static QList<VDockingPaneManager *> managers;
    return managers;
}

void VDockingPaneManager::SetTheme(int nTheme)
{
    s_nTheme = nTheme;
    // Iterating over a copy lets OnThemeChanged create a manager, which appends to the real list,
    // without disturbing the loop.
    const QList<VDockingPaneManager *> managers = Managers();
    for (VDockingPaneManager *pManager : managers) {
        pManager->m_nTheme = nTheme;
        pManager->OnThemeChanged(nTheme);
    }
}

int VDockingPaneManager::GetTheme()
{
    return s_nTheme;
}

void VDockingPaneManager::OnThemeChanged(int)
{
}
