/*
 * Ties the members to their columns, with id, archive and order given as roles, and names the
 * table.
 */
#include "VElencoTipologieTable.h"

VElencoTipologieTable::VElencoTipologieTable(VdbDatabase *database)
    : VdbListRecordset<VElencoTipologieItem>(database)
{
    AddColumnId(m_Id, "Id");
    AddColumnIdArchive(m_IdArchivio, "IdArchivio");
    AddColumnOrder(m_InsOrder, "InsOrder");
    AddColumn(m_Nome, "Nome");
    SetOpenTable(QStringLiteral("ElencoTipologie"));
}
