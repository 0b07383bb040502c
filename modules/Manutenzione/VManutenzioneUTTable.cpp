/*
 * Adds Codice and Titolo to the columns the base binds.
 */
#include "VManutenzioneUTTable.h"

VManutenzioneUTTable::VManutenzioneUTTable(VdbDatabase *database)
    : VManutenzioneUTRowsTable(database, "ManutUT")
{
    AddColumn(m_Codice, "Codice");
    AddColumn(m_Titolo, "Titolo");
}
