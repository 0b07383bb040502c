#include "VElencoAllPrezziTable.h"

VElencoAllPrezziTable::VElencoAllPrezziTable(VdbDatabase *database)
    : VElencoPrezziBase(database)
{
    SetOpenOrder(QStringLiteral("[IdTipologia],[Id]"));
}

void VElencoAllPrezziTable::OpenArticolo(long idArchivio, long idArticolo)
{
    Close();
    SetArchiveDefault(idArchivio);
    SetOpenFilter(QStringLiteral("[IdArticolo]=?"), {idArticolo});
    VdbRecordset::Open();
}
