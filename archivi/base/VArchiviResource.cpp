#include "VArchiviResource.h"
#include "VArchiviStartup.h"

const VResourceLanguage &VArchiviResource()
{
    return VArchiviStartup::s_RESOURCE;
}
