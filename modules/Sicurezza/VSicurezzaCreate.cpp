/*
 * Makes the safety plan kind known to the program and supplies its schema and new, empty plan
 * objects.
 */
#include "VSicurezzaCreate.h"
#include "VSicurezza.h"
#include "VSicurezzaArchiveDef.h"

namespace {
// Initialising this reference at load calls Instance, which builds the single object.
VSicurezzaCreate &g_registered = VSicurezzaCreate::Instance();
} // namespace

VSicurezzaCreate::VSicurezzaCreate()
    : VModuleArchiviCreate({5, "Sicurezza", 100, "sic", ":/tables/sicurezza.svg", 4})
{
}

VSicurezzaCreate &VSicurezzaCreate::Instance()
{
    static VSicurezzaCreate instance;
    return instance;
}

VdbArchiveDef *VSicurezzaCreate::GetDatabaseSchema()
{
    return VSicurezzaGetArchiveDef();
}

VArchivi *VSicurezzaCreate::Create()
{
    return new VSicurezza;
}
