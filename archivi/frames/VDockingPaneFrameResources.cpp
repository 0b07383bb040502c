/*
 * Forwards menu lookups to VMenuResources, with null for a null module, and string lookups to a
 * temporary VArchiviResource.
 */
#include "VDockingPaneFrameResources_p.h"

#include "VArchiviResource.h"
#include "VMenuResources.h"

const VMenuResource *VDockingPaneFrameResources::FindMenu(const VResourceLanguage *module, int menuId)
{
    return module ? VMenuResources::Find(module, menuId) : nullptr;
}

QString VDockingPaneFrameResources::LibraryString(int id)
{
    return VArchiviResource().LoadString(id);
}
