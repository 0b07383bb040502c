#include "VIVATableUpgrade.h"

#include "VEditorRtfToText.h"

void VIVATableUpgrade::Load(unsigned, VArchive &ar, VdbTableMaps *)
{
    ar >> m_Id >> m_Codice >> m_Descrizione >> m_Aliquota;
}

// The layer has put the matching rate (or a new row) in edit and maps the
// file's id to the stored row.
void VIVATableUpgrade::Save(unsigned, VArchive &, VdbTableMaps *)
{
    auto *table = static_cast<VIVATable *>(GetTable());
    table->m_Codice = m_Codice.GetValue();
    table->m_Descrizione = m_Descrizione;
    table->SetDescr();
    if (!table->m_Descrizione.IsNull())
        table->m_DescrizioneView.SetValue(
            VEditorRtfToText(table->m_Descrizione.GetValue(), table->m_DescrizioneView.GetMaxLength(), 1));
    table->m_Aliquota = m_Aliquota;
    table->Update();
}
