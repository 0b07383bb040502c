#include "VArchiviApertiSessions.h"

VArchiviApertiSessions::VArchiviApertiSessions(VdbDatabase *database)
    : VdbListRecordset<VArchiviApertiSession_t>(database)
{
    AddColumn(m_Data, "Data");
    AddColumn(m_Nome, "Nome");
}

void VArchiviApertiSessions::OpenArchive(long id)
{
    SetOpenSQL(QStringLiteral("SELECT [Data],[Nome] FROM [ArchiviAperti] WHERE [IdArchivio]=?"), {qlonglong(id)});
    Open(0);
}
