/*
 * Maps the ManutUTTreeRvtRif rows to columns; opening is left to VModuleTables::OpenPerArchivio,
 * which receives the archive, the column name IdUTTree and the node id.
 */
#include "VManutenzioneUTTreeRvtRifTable.h"
#include "VModuleTables.h"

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
    return VModuleTables::OpenPerArchivio(*this, idArchivio, "IdUTTree", idUTTree);
}
