/*
 * Stores payment terms, writes and reads them as archive rows, and declares which tables refer to
 * them. Both import and ordinary edits end in Update, where the name is checked before the base
 * class saves.
 */
#include "VPagamentiTable.h"

#include "VdbColumn.h"
#include "VEditorRtfToText.h"

namespace {

const VArchiviReferenceTable_p::Reference kPagamentiReferences[] = {
    {"CantiereNotaAccredito", 15431, VArchiviReferenceTable_p::PathOfArchive},
    {"CantierePrefattura", 15432, VArchiviReferenceTable_p::PathOfArchive},
    {"Anagrafica", 15441, VArchiviReferenceTable_p::PathNone},
};

constexpr int kPagMsgNameUsed = 15602;

} // namespace

VPagamentiTable::VPagamentiTable(VdbDatabase *database)
    : VArchiviReferenceListTable<VPagamentiItem_t>(database, "Pagamenti", m_Nome, 15440, kPagamentiReferences,
                                                   int(std::size(kPagamentiReferences)))
{
    AddColumnCode("Nome");
    AddColumnsDescr();

    // These are the same three tables as in kPagamentiReferences; keep both lists in step.
    AddDelete("IdPagamento", "CantiereNotaAccredito", nullptr, nullptr, nullptr, "IdNotaAccredito");
    AddDelete("IdPagamento", "CantierePrefattura", nullptr, nullptr, nullptr, "IdCertificato");
    AddDelete("IdPagamento", "Anagrafica", nullptr, nullptr, nullptr, "Id");
}

void VPagamentiTable::OnExport(VArchive &ar, Item_t *, void *)
{
    GetDescr();
    // OnImport and VPagamentiTableUpgrade::Load read the fields in this order, so a change here
    // needs a new file version.
    ar << m_Id << m_Nome << m_Descrizione;
}

// The layer maps the file's ids to the new ones.
void VPagamentiTable::OnImport(unsigned version, VArchive &ar, VdbTableMaps *)
{
    // Read into a local to move past it in the stream; m_Id is left alone.
    VdbLongColumn fileId;
    ar >> fileId >> m_Nome;
    if (version > 100) {
        ar >> m_Descrizione;
        m_DescrizioneView.SetValue(VEditorRtfToText(m_Descrizione.GetValue(), m_DescrizioneView.GetMaxLength(), 0));
        SetDescr();
    }
    Update();
}

long VPagamentiTable::Update()
{
    CheckCodeUnique(kPagMsgNameUsed);
    return VArchiviReferenceListTable<VPagamentiItem_t>::Update();
}
