#include "VCapitolati.h"
#include "VCapitolatiArticoliTable.h"

VCapitolati::VCapitolati() = default;
VCapitolati::~VCapitolati() = default;

int VCapitolati::Import(VArchive &, VdbTableMaps *, VProgress *)
{
    return 0; // the stand-in imports nothing
}

int VCapitolati::OnOpenArchive()
{
    auto table = std::make_unique<VCapitolatiArticoliTable>(GetDatabase());
    if (!table->Open(GetId()))
        return 0;
    m_articoli = std::move(table);
    return 1;
}

void VCapitolati::OnCloseArchive()
{
    m_articoli.reset();
}
