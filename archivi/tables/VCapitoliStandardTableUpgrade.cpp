/*
 * Carries exported rows one at a time into the table: Load reads a row, GetCode and GetSearchCode
 * give the keys of the file row and of a table row, and Save stores what Load read. Both keys come
 * from capuKey, since differing formats would never match.
 */
#include "VCapitoliStandardTableUpgrade.h"
#include "VCapitoliStandardTable.h"

namespace {

// Type 2 with code "A1" gives "2" at the top level and "2|A1" below it.
QString capuKey(int type, const QString &code, bool topLevel)
{
    return topLevel ? QString::number(type) : QStringLiteral("%1|%2").arg(type).arg(code);
}

} // namespace

void VCapitoliStandardTableUpgrade::Load(unsigned, VArchive &ar, VdbTableMaps *)
{
    ar >> m_Id >> m_Tipo >> m_Codice >> m_Text;
}

QString VCapitoliStandardTableUpgrade::GetCode(int notTopLevel)
{
    return capuKey(m_Tipo.GetValue(), m_Codice.GetValue(), !notTopLevel);
}

QString VCapitoliStandardTableUpgrade::GetSearchCode(VdbBookmark bm)
{
    auto *table = static_cast<VCapitoliStandardTable *>(GetRecordset());
    return capuKey(table->GetBufferedTipo(bm), table->GetBufferedCodice(bm), table->GetParent(bm).IsNull());
}

void VCapitoliStandardTableUpgrade::Save(unsigned, VArchive &, VdbTableMaps *)
{
    auto *table = static_cast<VCapitoliStandardTable *>(GetRecordset());
    table->m_Tipo = m_Tipo;
    table->m_Codice = m_Codice.GetValue();
    table->m_Text = m_Text;
    table->m_ViewText = VCapitoliStandardTable::AnalizeDescrizione(m_Text.GetValue());
    table->SetText();
    table->Update();
}
