/*
 * Gives access to the one text object that VArchiviStartup owns.
 */
#include "VArchiviResource.h"
#include "VArchiviStartup.h"

const VResourceLanguage &VArchiviResource()
{
    return VArchiviStartup::s_RESOURCE;
}

QString VArchiviLoadString(int id)
{
    return VArchiviStartup::s_RESOURCE.LoadString(id);
}
