#include "VElencoAllPrezziTable.h"

#include "VdbSQL.h"

VElencoAllPrezziTable::VElencoAllPrezziTable(VdbDatabase *database)
    : VElencoPrezziBase(database)
{
    SetOpenOrder(QStringLiteral("[IdTipologia],[Id]"));
}

void VElencoAllPrezziTable::OpenArticolo(long, long idArticolo)
{
    Close();
    // The article alone chooses its prices (its id is unique in the table),
    // through the unique index on article and price table: "[IdArticolo]=?"
    // would read every price of the database, and a condition on the
    // archive would lead the engine to read every price of the archive.
    SetArchiveDefault(0);
    SetOpenFilter(VdbUniqueKeyColumn(QStringLiteral("IdArticolo")) + QStringLiteral("=?"), {idArticolo});
    VdbRecordset::Open();
}
