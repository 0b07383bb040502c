#include "VCapitolati.h"
#include "VCapitolatiArticoliTable.h"
#include "VCapitolatiArticoliTipiTable.h"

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
    auto tipi = std::make_unique<VCapitolatiArticoliTipiTable>(GetDatabase());
    tipi->Open(GetId());
    m_articoli = std::move(table);
    m_tipi = std::move(tipi);
    return 1;
}

void VCapitolati::OnCloseArchive()
{
    m_tipi.reset();
    m_articoli.reset();
}
