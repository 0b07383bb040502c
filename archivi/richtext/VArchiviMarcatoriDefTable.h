#pragma once
#include "dedezov_export.h"
#include "VArchiviLeggiDefTable.h"

// The tree of substitution texts of the markers (table MarcatoriSost).
class DEDEZOV_EXPORT VArchiviMarcatoriDefTable : public VArchiviLeggiDefTable {
public:
    explicit VArchiviMarcatoriDefTable(VdbDatabase *database = nullptr);
};
