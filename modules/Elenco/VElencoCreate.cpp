/*
 * Gives the archive framework what it needs for price lists: the schema, new VElenco objects and
 * the print commands, which VElencoPrint supplies.
 */
#include "VElencoCreate.h"
#include "VElenco.h"
#include "VElencoArchiveDef.h"
#include "VElencoPrint.h"

namespace {
// Calling Instance() here builds the object during static initialisation; without it, it would
// wait for a first caller.
VElencoCreate &g_registered = VElencoCreate::Instance();
} // namespace

VElencoCreate::VElencoCreate()
    : VModuleArchiviCreate({0, "Elenco", 100, "ele", ":/tables/elenco.svg", 0})
{
}

VElencoCreate &VElencoCreate::Instance()
{
    static VElencoCreate instance;
    return instance;
}

VdbArchiveDef *VElencoCreate::GetDatabaseSchema()
{
    return VElencoGetArchiveDef();
}

VArchivi *VElencoCreate::Create()
{
    return new VElenco;
}

void VElencoCreate::PrintProcess(VArchiviPrintProcess &process)
{
    VElencoPrint::Process(process);
}

void VElencoCreate::PrintCommand(VArchivi *, VArchiviPrintCommands_t &commands, const QString &)
{
    VElencoPrint::Commands(commands);
}
