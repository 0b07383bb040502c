#pragma once
#include "dedezov_export.h"
#include "VArchiviTagTable.h"

// The laws found in the rich texts (table Leggi of the laws database).
class DEDEZOV_EXPORT VArchiviLeggiTable : public VArchiviTagTable {
public:
    explicit VArchiviLeggiTable(VdbDatabase *database = nullptr);

    QString GetBufferedTAGLegge(VdbBookmark bm) const { return GetBufferedTAG(bm); }
    int GetBufferedAbrogato(VdbBookmark bm) const { return GetBufferedFlag(bm); }
};
