#include "VDockingPaneFrameResources_p.h"

#include <toolkit/VMenuResources.h>

const VMenuResource *VDockingPaneFrameResources::FindMenu(const VResourceLanguage *module, int menuId)
{
    return module ? VMenuResources::Find(module, menuId) : nullptr;
}

// The library's strings live in resources/strings/Dedezov; they are read
// through the foundation's resource strings, which this layer does not have
// yet, so no text is found.
QString VDockingPaneFrameResources::LibraryString(int id)
{
    Q_UNUSED(id);
    return QString();
}
