/*
 * Makes each pane a VDockingPane that belongs to this host.
 */
#include "VDockingPaneHost.h"
#include "VDockingPane.h"

#include <QMainWindow>

VDockPane *VDockingPaneHost::MakePane(long id)
{
    return new VDockingPane(id, this, GetWindow());
}
