/*
 * Registers the maintenance archive kind and gives out its schema and new VManutenzione objects,
 * which the caller receives as raw pointers.
 */
#include "VManutenzioneCreate.h"
#include "VManutenzione.h"
#include "VManutenzioneArchiveDef.h"

namespace {
// Calling Instance here creates the object when the module loads.
VManutenzioneCreate &g_registered = VManutenzioneCreate::Instance();
} // namespace

VManutenzioneCreate::VManutenzioneCreate()
    : VModuleArchiviCreate({7, "Manutenzione", 100, "man", ":/tables/manutenzione.svg", 3})
{
}

VManutenzioneCreate &VManutenzioneCreate::Instance()
{
    static VManutenzioneCreate instance;
    return instance;
}

VdbArchiveDef *VManutenzioneCreate::GetDatabaseSchema()
{
    return VManutenzioneGetArchiveDef();
}

VArchivi *VManutenzioneCreate::Create()
{
    return new VManutenzione;
}
