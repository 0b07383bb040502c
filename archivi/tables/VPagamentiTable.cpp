#include "VPagamentiTable.h"
#include "VArchiviReferenceTable_p.h"

#include "archivi/core/VArchiviResource.h"

namespace {

constexpr int kMsgName = 15440;

const VArchiviReferenceTable_p::Reference kReferences[] = {
    {"CantiereNotaAccredito", 15431, true},
    {"CantierePrefattura", 15432, true},
    {"Anagrafica", 15441, false},
};

} // namespace

VPagamentiTable::VPagamentiTable(VdbDatabase *database)
    : VdbListRecordset<VPagamentiItem_t>(database)
{
    SetOpenTable(QStringLiteral("Pagamenti"), 1);
    AddColumnId(m_Id, "Id");
    AddColumnOrder(m_InsOrder, "InsOrder");
    AddColumn(m_Nome, "Nome");
    AddColumn(m_Descrizione, "Descrizione");
    AddColumn(m_DescrizioneView, "DescrizioneView");

    AddDelete("IdPagamento", "CantiereNotaAccredito", nullptr, nullptr, nullptr, "IdNotaAccredito");
    AddDelete("IdPagamento", "CantierePrefattura", nullptr, nullptr, nullptr, "IdCertificato");
    AddDelete("IdPagamento", "Anagrafica", nullptr, nullptr, nullptr, "Id");
}

void VPagamentiTable::Open()
{
    if (IsOpen())
        Close();
    SetArchiveDefault(0);
    SetExtraData(int(sizeof(Item_t)));
    VdbRecordset::Open();
}

void VPagamentiTable::OnItemGetData(Item_t *item)
{
    item->m_strCodice = m_Nome.GetValue();
}

void VPagamentiTable::GetDescr()
{
    VArchiviReferenceTable_p::GetDescr(m_Descrizione);
}

void VPagamentiTable::SetDescr()
{
    VArchiviReferenceTable_p::SetDescr(m_Descrizione, m_DescrizioneView);
}

QString VPagamentiTable::GetDeleteMessage(VdbRecordset &recordset, VdbBookmark bm, const DeleteEntry &entry,
                                          long referringRowId) const
{
    const Item_t *item = Get(bm);
    const QString name = VArchiviResource().LoadString(kMsgName).arg(item ? item->m_strCodice : QString());
    return VArchiviReferenceTable_p::DeleteMessage(recordset.GetDatabase(), name, entry, referringRowId, kReferences,
                                                   int(std::size(kReferences)));
}
