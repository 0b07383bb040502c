/*
 * Binds the columns of CapitolatiEditorRif and opens its rows by archive and holder.
 */
#include "VCapitolatiEditorRifTable.h"
#include "VModuleTables.h"

VCapitolatiEditorRifTable::VCapitolatiEditorRifTable(VdbDatabase *database)
    : VdbListRecordset<VCapitolatiEditorRifItem>(database)
{
    AddColumnId(m_Id, "Id");
    AddColumnIdArchive(m_IdArchivio, "IdArchivio");
    AddColumn(m_IdHolder, "IdHolder");
    AddColumn(m_IdArticolo, "IdArticolo");
    AddColumn(m_CodeRif, "CodeRif");
    AddColumn(m_Codice, "Codice");
    AddColumn(m_Titolo, "Titolo");
    SetOpenTable(QStringLiteral("CapitolatiEditorRif"));
}

int VCapitolatiEditorRifTable::Open(long idArchivio, long idHolder)
{
    // Filters on the article whose text holds the reference, not on IdArticolo, the one it points
    // to.
    return VModuleTables::OpenPerArchivio(*this, idArchivio, "IdHolder", idHolder);
}
