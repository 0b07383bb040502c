/*
 * Holds the one shared set of factories, constructed on first use.
 */
#include "CAssignDataPlugins.h"

CAssignDataPlugins &CAssignDataPlugins::Instance()
{
    static CAssignDataPlugins plugins;
    return plugins;
}
