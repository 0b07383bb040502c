/*
 * Loads the library's text resource on first use and shares it.
 */
#include "VArchiviResource.h"

const VResourceLanguage &VArchiviResource()
{
    static const VResourceLanguage language(QStringLiteral("Dedezov"));
    return language;
}
