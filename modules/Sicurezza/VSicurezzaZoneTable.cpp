/*
 * Binds the zone tree's columns and gives its items the plain description, which SetDescrizione
 * derives from the rich one.
 */
#include "VSicurezzaZoneTable.h"

#include "VEditorRtfToText.h"

VSicurezzaZoneTable::VSicurezzaZoneTable(VdbDatabase *database)
    : VdbTreeRecordset<VSicurezzaZoneItem>(database)
{
    AddColumnId(m_Id, "Id");
    AddColumnIdArchive(m_IdArchivio, "IdArchivio");
    AddColumnIdParent(m_IdParent, "IdParent");
    AddColumnOrder(m_InsOrder, "InsOrder");
    AddColumn(m_Codice, "Codice");
    AddColumn(m_Descrizione, "Descrizione");
    AddColumn(m_DescrizioneView, "DescrizioneView");
    SetOpenTable(QStringLiteral("SicurezzaZone"));
}

void VSicurezzaZoneTable::OnItemGetData(Item_t *item)
{
    item->descrizione = m_DescrizioneView.GetValue();
}

void VSicurezzaZoneTable::SetDescrizione()
{
    // Only a null plain column is filled, so text already there outlives a change of the rich
    // description; the column's own maximum length is passed to the conversion.
    if (m_DescrizioneView.IsNull())
        m_DescrizioneView.SetValue(VEditorRtfToText(m_Descrizione.GetValue(), m_DescrizioneView.GetMaxLength(), 1));
}
