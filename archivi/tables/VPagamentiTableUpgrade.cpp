/*
 * Reads one exported payment term into its own columns, then copies it to the table; the name is
 * the key for matching.
 */
#include "VPagamentiTableUpgrade.h"

#include "VEditorRtfToText.h"

void VPagamentiTableUpgrade::Load(unsigned version, VArchive &ar, VdbTableMaps *)
{
    ar >> m_Id >> m_Nome;
    if (version > 100)
        ar >> m_Descrizione;
    else
        m_Descrizione.SetNull();
}

// A file of version 100 carries no description: the stored one stays.
void VPagamentiTableUpgrade::Save(unsigned version, VArchive &, VdbTableMaps *)
{
    // Holds only while the reader is attached to a VPagamentiTable, as the cast is unchecked.
    auto *table = static_cast<VPagamentiTable *>(GetTable());
    table->m_Nome = m_Nome.GetValue();
    if (version > 100) {
        table->m_Descrizione = m_Descrizione;
        table->SetDescr();
        if (!table->m_Descrizione.IsNull())
            table->m_DescrizioneView.SetValue(
                VEditorRtfToText(table->m_Descrizione.GetValue(), table->m_DescrizioneView.GetMaxLength(), 1));
    }
    table->Update();
}
