/*
 * Reads one category record and stores it in the table, matched on a text key that GetCode builds
 * from the record and GetSearchCode from a row: subdivision 3 with code A1 gives 3-A1 on both
 * sides.
 */
#include "VCategorieStandardTableUpgrade.h"
#include "VCategorieStandardTable.h"

#include "VArchive.h"

void VCategorieStandardTableUpgrade::Load(unsigned version, VArchive &ar, VdbTableMaps *)
{
    // Defaults for older streams: version 102 has an amount but no subdivision, so its categories
    // land in 0.
    quint8 n = 0;
    m_dImporto = 0;
    ar >> m_Id;
    if (version >= 103)
        ar >> n;
    ar >> m_Codice >> m_Text;
    if (version >= 102)
        ar >> m_dImporto;
    m_nSuddivisione = n;
}

QString VCategorieStandardTableUpgrade::GetCode(int)
{
    return QStringLiteral("%1-%2").arg(m_nSuddivisione).arg(m_Codice.GetValue());
}

QString VCategorieStandardTableUpgrade::GetSearchCode(VdbBookmark bm)
{
    auto *table = static_cast<VCategorieStandardTable *>(GetRecordset());
    return QStringLiteral("%1-%2").arg(table->GetBufferedSuddivisione(bm)).arg(table->GetBufferedCodice(bm));
}

void VCategorieStandardTableUpgrade::Save(unsigned, VArchive &, VdbTableMaps *)
{
    auto *t = static_cast<VCategorieStandardTable *>(GetRecordset());
    t->m_Codice = m_Codice.GetValue();
    t->m_Text = m_Text;
    t->m_Suddivisione = m_nSuddivisione;
    t->m_ViewText = VCategorieStandardTable::AnalizeDescrizione(m_Text.GetValue());
    t->SetText();
    const long id = t->Update();
    // Runs after Update, whose returned id it needs; archive 0 stores the category alone.
    if (m_idArchivio)
        VCategorieStandardTable::AddPertinenza(t->GetDatabase(), m_idArchivio, id, m_nSuddivisione, m_dImporto);
}
