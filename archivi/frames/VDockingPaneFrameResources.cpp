#include "VDockingPaneFrameResources_p.h"

#include <toolkit/VMenuResources.h>

const VMenuResource *VDockingPaneFrameResources::FindMenu(const VResourceLanguage *module, int menuId)
{
    Q_UNUSED(module);
    Q_UNUSED(menuId);
    return nullptr;
}

QString VDockingPaneFrameResources::LibraryString(int id)
{
    Q_UNUSED(id);
    return QString();
}
