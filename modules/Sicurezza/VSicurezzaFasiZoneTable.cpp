/*
 * Maps the pairs of phase and zone to table SicurezzaFasiZone, opens them for one phase or the
 * whole plan, and tells whether a zone is among the loaded pairs.
 */
#include "VSicurezzaFasiZoneTable.h"
#include "VModuleTables.h"

VSicurezzaFasiZoneTable::VSicurezzaFasiZoneTable(VdbDatabase *database)
    : VdbListRecordset<VSicurezzaFasiZoneItem>(database)
{
    AddColumnId(m_Id, "Id");
    AddColumnIdArchive(m_IdArchivio, "IdArchivio");
    AddColumn(m_IdFase, "IdFase");
    AddColumn(m_IdZona, "IdZona");
    SetOpenTable(QStringLiteral("SicurezzaFasiZone"));
}

int VSicurezzaFasiZoneTable::Open(long idArchivio, long idFase)
{
    return VModuleTables::OpenPerArchivio(*this, idArchivio, "IdFase", idFase);
}

// Scans the loaded rows only: opened for one phase, it answers for that phase; opened with 0, for
// any phase of the plan. With no rows the answer is false.
bool VSicurezzaFasiZoneTable::ExistZona(long idZona) const
{
    QVariant v;
    const int column = SetFieldBuffered(m_IdZona);
    for (auto *item = GetFirst(); item; item = item->GetNext())
        if (GetFieldBufferedValue(item->GetBookmark(), column, v) && v.toLongLong() == idZona)
            return true;
    return false;
}
