/*
 * Lists an archive's sessions with the statement and values VArchiviAperti supplies; OpenArchive
 * dereferences the database, so set it first.
 */
#include "VArchiviApertiSessions.h"
#include "VArchiviAperti.h"

VArchiviApertiSessions::VArchiviApertiSessions(VdbDatabase *database)
    : VdbListRecordset<VArchiviApertiSession_t>(database)
{
    AddColumn(m_Data, "Data");
    AddColumn(m_Nome, "Nome");
}

void VArchiviApertiSessions::OpenArchive(long id)
{
    SetOpenSQL(VArchiviAperti::SessionsSql(*GetDatabase()), VArchiviAperti::SessionsValues(*GetDatabase(), id));
    Open(0);
}
