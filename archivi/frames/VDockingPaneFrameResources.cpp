#include "VDockingPaneFrameResources_p.h"

#include <toolkit/VMenuResources.h>

const VMenuResource *VDockingPaneFrameResources::FindMenu(const VResourceLanguage *module, int menuId)
{
    return module ? VMenuResources::Find(module, menuId) : nullptr;
}

QString VDockingPaneFrameResources::LibraryString(int id)
{
    Q_UNUSED(id);
    return QString();
}
