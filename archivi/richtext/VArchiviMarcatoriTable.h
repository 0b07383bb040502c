#pragma once
#include "dedezov_export.h"
#include "VArchiviTagTable.h"

// The markers found in the rich texts (table Marcatori of the markers
// database); markers have no repealed flag.
class DEDEZOV_EXPORT VArchiviMarcatoriTable : public VArchiviTagTable {
public:
    explicit VArchiviMarcatoriTable(VdbDatabase *database = nullptr);

    QString GetBufferedTAGMarcatore(VdbBookmark bm) const { return GetBufferedTAG(bm); }
};
