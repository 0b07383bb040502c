#include "VFilterStrings_p.h"
#include "archivi/core/VArchiviResource.h"

QString VFilterString(int id)
{
    return VArchiviResource().LoadString(id);
}
