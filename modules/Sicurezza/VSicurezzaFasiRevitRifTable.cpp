#include "VSicurezzaFasiRevitRifTable.h"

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
    if (IsOpen())
        Close();
    SetArchiveDefault(idArchivio);
    SetOpenFilter(idFase ? QStringLiteral("[IdFase]=?") : QString(), idFase ? VdbValues{qlonglong(idFase)} : VdbValues{});
    VdbRecordset::Open();
    return 1;
}
