/*
 * Adds the Uso column to the columns the base class binds.
 */
#include "VManutenzioneUTSchedaTecnicaTable.h"

VManutenzioneUTSchedaTecnicaTable::VManutenzioneUTSchedaTecnicaTable(VdbDatabase *database)
    : VManutenzioneUTRowsTable(database, "ManutUTSchedaTecnica")
{
    AddColumn(m_Uso, "Uso");
}
