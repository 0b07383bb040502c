/*
 * Maps the zones to table MisureZone and keeps each zone's plain description in its list item, so
 * that a search by text needs no row read.
 */
#include "VMisureZoneTable.h"

#include "VEditorRtfToText.h"

VMisureZoneTable::VMisureZoneTable(VdbDatabase *database)
    : VdbListRecordset<VMisureValoreItem>(database)
{
    AddColumnId(m_Id, "Id");
    AddColumnIdArchive(m_IdArchivio, "IdArchivio");
    AddColumnOrder(m_InsOrder, "InsOrder");
    AddColumn(m_Codice, "Codice");
    AddColumn(m_Descrizione, "Descrizione");
    AddColumn(m_DescrizioneView, "DescrizioneView");
    SetOpenTable(QStringLiteral("MisureZone"));
}

void VMisureZoneTable::OnItemGetData(Item_t *item)
{
    item->descrizione = m_DescrizioneView.GetValue();
}

void VMisureZoneTable::SetDescrizione()
{
    // A plain text that is already set wins over the one derived from the rich description.
    if (m_DescrizioneView.IsNull())
        m_DescrizioneView.SetValue(VEditorRtfToText(m_Descrizione.GetValue(), m_DescrizioneView.GetMaxLength(), 1));
}
