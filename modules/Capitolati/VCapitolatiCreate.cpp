/*
 * Describes the specifications kind to the module framework and supplies its schema and new
 * archive objects.
 */
#include "VCapitolatiCreate.h"
#include "VCapitolati.h"
#include "VCapitolatiArchiveDef.h"

namespace {
// Initialising this reference runs Instance() during static initialisation, which constructs the
// shared object without an explicit call.
VCapitolatiCreate &g_registered = VCapitolatiCreate::Instance();
} // namespace

VCapitolatiCreate::VCapitolatiCreate()
    : VModuleArchiviCreate({4, "Capitolati", 100, "cap", ":/tables/capitolati.svg", 2})
{
}

VCapitolatiCreate &VCapitolatiCreate::Instance()
{
    static VCapitolatiCreate instance;
    return instance;
}

VdbArchiveDef *VCapitolatiCreate::GetDatabaseSchema()
{
    return VCapitolatiGetArchiveDef();
}

VArchivi *VCapitolatiCreate::Create()
{
    return new VCapitolati;
}
