#pragma once
#include "VArchiviLeggiDefTable.h"

// The tree of substitution texts of the markers (table MarcatoriSost).
class VArchiviMarcatoriDefTable : public VArchiviLeggiDefTable {
public:
    explicit VArchiviMarcatoriDefTable(VdbDatabase *database = nullptr);
};
