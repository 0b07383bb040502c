/*
 * Maps the references between phases and the building model to table SicurezzaFasiRevitRif, and
 * opens those of one phase or of the whole plan through the shared per-archive open.
 */
#include "VSicurezzaFasiRevitRifTable.h"
#include "VModuleTables.h"

VSicurezzaFasiRevitRifTable::VSicurezzaFasiRevitRifTable(VdbDatabase *database)
    : VdbListRecordset<VSicurezzaFasiRevitRifItem>(database)
{
    AddColumnId(m_Id, "Id");
    AddColumnIdArchive(m_IdArchivio, "IdArchivio");
    AddColumn(m_IdFase, "IdFase");
    AddColumn(m_Riferimento, "Riferimento");
    SetOpenTable(QStringLiteral("SicurezzaFasiRevitRif"));
}

int VSicurezzaFasiRevitRifTable::Open(long idArchivio, long idFase)
{
    return VModuleTables::OpenPerArchivio(*this, idArchivio, "IdFase", idFase);
}
