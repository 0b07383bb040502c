/*
 * Holds one subdivision-name record read from a stream and matches it with the rows of the table
 * by subdivision number. GetCode and GetSearchCode must write that number alike, as plain decimal
 * text: 7 gives "7" on both sides.
 */
#include "VCategorieStandardNomiTableUpgrade.h"
#include "VCategorieStandardNomiTable.h"

#include "VArchive.h"

void VCategorieStandardNomiTableUpgrade::Load(unsigned, VArchive &ar, VdbTableMaps *)
{
    quint8 n = 0;
    // The same order as VCategorieStandardNomiTable::OnExport: subdivision byte, name, short name.
    ar >> n >> m_Nome >> m_NomeBreve;
    m_nSuddivisione = n;
}

QString VCategorieStandardNomiTableUpgrade::GetCode(int)
{
    return QString::number(m_nSuddivisione);
}

QString VCategorieStandardNomiTableUpgrade::GetSearchCode(VdbBookmark bm)
{
    auto *table = static_cast<VCategorieStandardNomiTable *>(GetRecordset());
    QVariant n;
    table->GetFieldBufferedValue(bm, table->SetFieldBuffered(table->m_Suddivisione), n);
    return QString::number(n.toInt());
}

void VCategorieStandardNomiTableUpgrade::Save(unsigned, VArchive &, VdbTableMaps *)
{
    auto *t = static_cast<VCategorieStandardNomiTable *>(GetRecordset());
    t->m_Suddivisione = m_nSuddivisione;
    t->m_Nome = m_Nome.GetValue();
    t->m_NomeBreve = m_NomeBreve.GetValue();
    t->Update();
}
