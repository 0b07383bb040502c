#include "VIVATable.h"
#include "VArchiviReferenceTable_p.h"

#include "archivi/core/VArchiviResource.h"

namespace {

constexpr int kMsgName = 15429;

const VArchiviReferenceTable_p::Reference kReferences[] = {
    {"Misure", 15430, true},
    {"CantiereNotaAccredito", 15431, true},
    {"CantierePrefattura", 15432, true},
    {"CantiereCertificati", 15433, true},
    {"CantiereSal", 15434, true},
};

} // namespace

VIVATable::VIVATable(VdbDatabase *database)
    : VdbListRecordset<VIVAItem_t>(database)
{
    SetOpenTable(QStringLiteral("Iva"), 1);
    AddColumnId(m_Id, "Id");
    AddColumnOrder(m_InsOrder, "InsOrder");
    AddColumn(m_Codice, "Codice");
    AddColumn(m_Descrizione, "Descrizione");
    AddColumn(m_DescrizioneView, "DescrizioneView");
    AddColumn(m_Aliquota, "Aliquota");

    AddDelete("IdIva", "Misure", nullptr, "IdArchivio", nullptr, "Id");
    AddDelete("IdIVA", "CantiereNotaAccredito", nullptr, nullptr, nullptr, "IdNotaAccredito");
    AddDelete("IdIVA", "CantierePrefattura", nullptr, nullptr, nullptr, "IdCertificato");
    AddDelete("IdIVA", "CantiereCertificati", nullptr, nullptr, nullptr, "Id");
    AddDelete("IdIVA", "CantiereSal", nullptr, nullptr, nullptr, "Id");
}

void VIVATable::Open()
{
    if (IsOpen())
        Close();
    SetArchiveDefault(0);
    SetExtraData(int(sizeof(Item_t)));
    VdbRecordset::Open();
}

void VIVATable::OnItemGetData(Item_t *item)
{
    item->m_strCodice = m_Codice.GetValue();
}

void VIVATable::GetDescr()
{
    VArchiviReferenceTable_p::GetDescr(m_Descrizione);
}

void VIVATable::SetDescr()
{
    VArchiviReferenceTable_p::SetDescr(m_Descrizione, m_DescrizioneView);
}

QString VIVATable::GetDeleteMessage(VdbRecordset &recordset, VdbBookmark bm, const DeleteEntry &entry,
                                    long referringRowId) const
{
    const Item_t *item = Get(bm);
    const QString name = VArchiviResource().LoadString(kMsgName).arg(item ? item->m_strCodice : QString());
    return VArchiviReferenceTable_p::DeleteMessage(recordset.GetDatabase(), name, entry, referringRowId, kReferences,
                                                   int(std::size(kReferences)));
}
