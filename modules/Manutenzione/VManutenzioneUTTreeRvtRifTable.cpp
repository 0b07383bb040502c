#include "VManutenzioneUTTreeRvtRifTable.h"

VManutenzioneUTTreeRvtRifTable::VManutenzioneUTTreeRvtRifTable(VdbDatabase *database)
    : VdbListRecordset<VManutenzioneUTTreeRvtRifItem>(database)
{
    AddColumnId(m_Id, "Id");
    AddColumnIdArchive(m_IdArchivio, "IdArchivio");
    AddColumn(m_IdUTTree, "IdUTTree");
    AddColumn(m_Riferimento, "Riferimento");
    SetOpenTable(QStringLiteral("ManutUTTreeRvtRif"));
}

int VManutenzioneUTTreeRvtRifTable::Open(long idArchivio, long idUTTree)
{
    if (IsOpen())
        Close();
    SetArchiveDefault(idArchivio);
    SetOpenFilter(idUTTree ? QStringLiteral("[IdUTTree]=?") : QString(), idUTTree ? VdbValues{qlonglong(idUTTree)} : VdbValues{});
    VdbRecordset::Open();
    return 1;
}
