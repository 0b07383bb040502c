#include "VSicurezzaFasiZoneTable.h"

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
    if (IsOpen())
        Close();
    SetArchiveDefault(idArchivio);
    SetOpenFilter(idFase ? QStringLiteral("[IdFase]=?") : QString(), idFase ? VdbValues{qlonglong(idFase)} : VdbValues{});
    VdbRecordset::Open();
    return 1;
}

bool VSicurezzaFasiZoneTable::ExistZona(long idZona) const
{
    QVariant v;
    const int column = SetFieldBuffered(m_IdZona);
    for (auto *item = GetFirst(); item; item = item->GetNext())
        if (GetFieldBufferedValue(item->GetBookmark(), column, v) && v.toLongLong() == idZona)
            return true;
    return false;
}
