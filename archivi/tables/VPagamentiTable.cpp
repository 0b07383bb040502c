#include "VPagamentiTable.h"

namespace {

const VArchiviReferenceTable_p::Reference kReferences[] = {
    {"CantiereNotaAccredito", 15431, true},
    {"CantierePrefattura", 15432, true},
    {"Anagrafica", 15441, false},
};

} // namespace

VPagamentiTable::VPagamentiTable(VdbDatabase *database)
    : VArchiviReferenceListTable<VPagamentiItem_t>(database, "Pagamenti", m_Nome, 15440, kReferences,
                                                   int(std::size(kReferences)))
{
    AddColumn(m_Nome, "Nome");
    AddColumnsDescr();

    AddDelete("IdPagamento", "CantiereNotaAccredito", nullptr, nullptr, nullptr, "IdNotaAccredito");
    AddDelete("IdPagamento", "CantierePrefattura", nullptr, nullptr, nullptr, "IdCertificato");
    AddDelete("IdPagamento", "Anagrafica", nullptr, nullptr, nullptr, "Id");
}
