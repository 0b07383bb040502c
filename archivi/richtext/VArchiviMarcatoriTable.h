#pragma once
#include "VArchiviTagTable.h"

// The markers found in the rich texts (table Marcatori of the markers
// database); markers have no repealed flag.
class VArchiviMarcatoriTable : public VArchiviTagTable {
public:
    explicit VArchiviMarcatoriTable(VdbDatabase *database = nullptr);

    QString GetBufferedTAGMarcatore(VdbBookmark bm) const { return GetBufferedTAG(bm); }
};
