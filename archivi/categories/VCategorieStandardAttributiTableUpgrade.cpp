/*
 * Carries one attribute record from an export stream into the attribute table. Load fills the
 * reader's own columns, GetCode and GetSearchCode give the incoming and the stored record keys of
 * the same form, and Save copies the columns to the table's row and updates it.
 */
#include "VCategorieStandardAttributiTableUpgrade.h"
#include "VCategorieStandardAttributiRecord_p.h"
#include "VCategorieStandardAttributiTable.h"

void VCategorieStandardAttributiTableUpgrade::Load(unsigned version, VArchive &ar, VdbTableMaps *)
{
    VCategorieStandardAttributiRecord_p record{m_Id, m_Suddivisione, m_Codice, m_Text, m_TipoDato,
                                               m_ExtraDato, m_UMisura, m_FormatoCalcolo, m_FormulaCalcolo, m_VisCatStd};
    m_Suddivisione = record.Read(version, ar);
}

QString VCategorieStandardAttributiTableUpgrade::GetCode(int)
{
    // Subdivision 2 with code A10 gives "2-A10"; GetSearchCode must keep exactly this form, or
    // stored attributes would not match.
    return QStringLiteral("%1-%2").arg(m_Suddivisione.GetValue()).arg(m_Codice.GetValue());
}

QString VCategorieStandardAttributiTableUpgrade::GetSearchCode(VdbBookmark bm)
{
    auto *table = static_cast<VCategorieStandardAttributiTable *>(GetRecordset());
    return QStringLiteral("%1-%2").arg(table->GetBufferedSuddivisione(bm)).arg(table->GetBufferedCodice(bm));
}

void VCategorieStandardAttributiTableUpgrade::Save(unsigned, VArchive &, VdbTableMaps *)
{
    auto *t = static_cast<VCategorieStandardAttributiTable *>(GetRecordset());
    // The id read from the file is not copied to the row.
    t->m_Suddivisione = m_Suddivisione;
    t->m_Codice = m_Codice.GetValue();
    t->m_Text = m_Text;
    // Derived afresh from the imported description, so that the two agree.
    t->m_ViewText = VCategorieStandardAttributiTable::AnalizeDescrizione(m_Text.GetValue());
    t->SetText();
    t->m_TipoDato = m_TipoDato;
    t->m_ExtraDato = m_ExtraDato;
    t->m_UMisura = m_UMisura;
    t->m_FormatoCalcolo = m_FormatoCalcolo;
    t->m_FormulaCalcolo = m_FormulaCalcolo;
    t->m_VisCatStd = m_VisCatStd;
    t->Update();
}
