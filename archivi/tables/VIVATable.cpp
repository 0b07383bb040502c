#include "VIVATable.h"

namespace {

const VArchiviReferenceTable_p::Reference kReferences[] = {
    {"Misure", 15430, true},
    {"CantiereNotaAccredito", 15431, true},
    {"CantierePrefattura", 15432, true},
    {"CantiereCertificati", 15433, true},
    {"CantiereSal", 15434, true},
};

} // namespace

VIVATable::VIVATable(VdbDatabase *database)
    : VArchiviReferenceListTable<VIVAItem_t>(database, "Iva", m_Codice, 15429, kReferences, int(std::size(kReferences)))
{
    AddColumn(m_Codice, "Codice");
    AddColumnsDescr();
    AddColumn(m_Aliquota, "Aliquota");

    AddDelete("IdIva", "Misure", nullptr, "IdArchivio", nullptr, "Id");
    AddDelete("IdIVA", "CantiereNotaAccredito", nullptr, nullptr, nullptr, "IdNotaAccredito");
    AddDelete("IdIVA", "CantierePrefattura", nullptr, nullptr, nullptr, "IdCertificato");
    AddDelete("IdIVA", "CantiereCertificati", nullptr, nullptr, nullptr, "Id");
    AddDelete("IdIVA", "CantiereSal", nullptr, nullptr, nullptr, "Id");
}
