/*
 * Binds the columns of CapitolatiArtsRevitRif and opens its rows by archive and article.
 */
#include "VCapitolatiArtsRevitRifTable.h"
#include "VModuleTables.h"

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
    // The filter goes by column name, so this text has to match the name bound in the constructor.
    return VModuleTables::OpenPerArchivio(*this, idArchivio, "IdArticolo", idArticolo);
}
