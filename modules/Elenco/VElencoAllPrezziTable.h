#pragma once
#include "elenco_export.h"
#include "VElencoPrezziBase.h"

// Every price of one article, one row per price table, own table first.
class ELENCO_EXPORT VElencoAllPrezziTable : public VElencoPrezziBase {
public:
    explicit VElencoAllPrezziTable(VdbDatabase *database = nullptr);

    void OpenArticolo(long idArchivio, long idArticolo);

private:
    using VdbRecordset::Open;
};
