/*
 * Binds ElencoCapitoli to a tree recordset, with IdParent and InsOrder placing each chapter.
 */
#include "VElencoCapitoliTable.h"

VElencoCapitoliTable::VElencoCapitoliTable(VdbDatabase *database)
    : VdbTreeRecordset<VElencoCapitoliItem>(database)
{
    AddColumnId(m_Id, "Id");
    AddColumnIdArchive(m_IdArchivio, "IdArchivio");
    AddColumnIdParent(m_IdParent, "IdParent");
    AddColumnOrder(m_InsOrder, "InsOrder");
    AddColumn(m_Codice, "Codice");
    AddColumn(m_Descrizione, "Descrizione");
    AddColumn(m_DescrizioneView, "DescrizioneView");
    SetOpenTable(QStringLiteral("ElencoCapitoli"));
}

// Works on the row the recordset stands on: call it again after moving to another.
void VElencoCapitoliTable::GetText()
{
    LoadColumn(m_Descrizione);
}
