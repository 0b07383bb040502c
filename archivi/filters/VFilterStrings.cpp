/*
 * Loads the text from the resources anew on each call.
 */
#include "VFilterStrings_p.h"
#include "VArchiviResource.h"

QString VFilterString(int id)
{
    return VArchiviResource().LoadString(id);
}
