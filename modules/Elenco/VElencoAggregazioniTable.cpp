/*
 * Binds ElencoAggregazioni to a tree recordset; the Nome column stays unbound, because the
 * schema's version 3 step copies it into Aggregazione where that is null.
 */
#include "VElencoAggregazioniTable.h"

VElencoAggregazioniTable::VElencoAggregazioniTable(VdbDatabase *database)
    : VdbTreeRecordset<VElencoAggregazioniItem>(database)
{
    AddColumnId(m_Id, "Id");
    AddColumnIdArchive(m_IdArchivio, "IdArchivio");
    AddColumnIdParent(m_IdParent, "IdParent");
    AddColumnOrder(m_InsOrder, "InsOrder");
    AddColumn(m_Codice, "Codice");
    AddColumn(m_Aggregazione, "Aggregazione");
    SetOpenTable(QStringLiteral("ElencoAggregazioni"));
}
