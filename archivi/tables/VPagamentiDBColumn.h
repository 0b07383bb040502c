#pragma once
#include "dedezov_export.h"
#include "VGridDbReferenceColumn3.h"

class VPagamentiTable;

// A grid cell holding a payment term: shows its name and description,
// offers the terms of the grid's database and takes a typed name. It
// follows the changes of the terms.
class DEDEZOV_EXPORT VPagamentiDBColumn : public VGridDbReferenceColumn3 {
public:
    explicit VPagamentiDBColumn(VdbLongColumn &column);
    ~VPagamentiDBColumn() override;

    // Asks the column to load its choices again.
    void LoadPagamenti();
    void LoadPagamenti(VPagamentiTable &table);
    // Nothing for a missing or closed database.
    void LoadPagamenti(VdbDatabase *database);

    void OnLoad(VdbDatabase *database, long value) override;
};
