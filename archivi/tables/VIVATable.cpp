/*
 * Defines the VAT rate table: its columns, the tables that may refer to a rate, its stream format
 * and the checks made before a rate is stored. Import ends in Update, so rows from a file pass the
 * same code and range checks as edited ones. VIVATableUpgrade::Save takes the same path.
 */
#include "VIVATable.h"

#include "VdbColumn.h"
#include "VEditorRtfToText.h"
#include "VArchiviResource.h"
#include "VdbException.h"

namespace {

// Pairs each referring table with its message; the AddDelete calls in the constructor name the
// same five tables, so the two lists have to be changed together.
const VArchiviReferenceTable_p::Reference kIvaReferences[] = {
    {"Misure", 15430, VArchiviReferenceTable_p::PathOfArchive},
    {"CantiereNotaAccredito", 15431, VArchiviReferenceTable_p::PathOfArchive},
    {"CantierePrefattura", 15432, VArchiviReferenceTable_p::PathOfArchive},
    {"CantiereCertificati", 15433, VArchiviReferenceTable_p::PathOfArchive},
    {"CantiereSal", 15434, VArchiviReferenceTable_p::PathOfArchive},
};

constexpr int kIvaMsgCodeUsed = 15600;
constexpr int kIvaMsgRange = 15601;

} // namespace

VIVATable::VIVATable(VdbDatabase *database)
    : VArchiviReferenceListTable<VIVAItem_t>(database, "Iva", m_Codice, 15429, kIvaReferences, int(std::size(kIvaReferences)))
{
    AddColumnCode("Codice");
    AddColumnsDescr();
    AddColumn(m_Aliquota, "Aliquota");

    AddDelete("IdIva", "Misure", nullptr, "IdArchivio", nullptr, "Id");
    AddDelete("IdIVA", "CantiereNotaAccredito", nullptr, nullptr, nullptr, "IdNotaAccredito");
    AddDelete("IdIVA", "CantierePrefattura", nullptr, nullptr, nullptr, "IdCertificato");
    AddDelete("IdIVA", "CantiereCertificati", nullptr, nullptr, nullptr, "Id");
    AddDelete("IdIVA", "CantiereSal", nullptr, nullptr, nullptr, "Id");
}

void VIVATable::OnExport(VArchive &ar, Item_t *, void *)
{
    GetDescr();
    // VIVATableUpgrade::Load reads the fields in this same order; changing it here alone would
    // break reading the files.
    ar << m_Id << m_Codice << m_Descrizione << m_Aliquota;
}

// The layer maps the file's ids to the new ones.
void VIVATable::OnImport(unsigned, VArchive &ar, VdbTableMaps *)
{
    VdbLongColumn fileId;
    ar >> fileId >> m_Codice >> m_Descrizione;
    SetDescr();
    // The plain text is rebuilt from the rich text, cut to the length the view column can hold. A
    // null description is not converted.
    if (!m_Descrizione.IsNull())
        m_DescrizioneView.SetValue(VEditorRtfToText(m_Descrizione.GetValue(), m_DescrizioneView.GetMaxLength(), 0));
    ar >> m_Aliquota;
    Update();
}

long VIVATable::Update()
{
    CheckCodeUnique(kIvaMsgCodeUsed);
    const double rate = m_Aliquota.GetValue();
    // Written as a negated test so that NaN, which fails both comparisons, is refused too. 0 and
    // 100 are accepted, 100.5 is not.
    if (!(rate >= 0 && rate <= 100))
        VdbThrowException(VArchiviLoadString(kIvaMsgRange));
    return VArchiviReferenceListTable<VIVAItem_t>::Update();
}
