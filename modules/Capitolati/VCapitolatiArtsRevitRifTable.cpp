#include "VCapitolatiArtsRevitRifTable.h"

VCapitolatiArtsRevitRifTable::VCapitolatiArtsRevitRifTable(VdbDatabase *database)
    : VdbListRecordset<VCapitolatiArtsRevitRifItem>(database)
{
    AddColumnId(m_Id, "Id");
    AddColumnIdArchive(m_IdArchivio, "IdArchivio");
    AddColumn(m_IdArticolo, "IdArticolo");
    AddColumn(m_Riferimento, "Riferimento");
    SetOpenTable(QStringLiteral("CapitolatiArtsRevitRif"));
}

int VCapitolatiArtsRevitRifTable::Open(long idArchivio, long idArticolo)
{
    if (IsOpen())
        Close();
    SetArchiveDefault(idArchivio);
    SetOpenFilter(idArticolo ? QStringLiteral("[IdArticolo]=?") : QString(), idArticolo ? VdbValues{qlonglong(idArticolo)} : VdbValues{});
    VdbRecordset::Open();
    return 1;
}
