#pragma once
#include "dedezov_export.h"
#include "VGridDbReferenceColumn3.h"

class VCapitoliStandardTable;

// A grid cell holding a standard chapter: shows its code and text and
// offers the chapter tree, limited to one main type when one is set. It
// follows the changes of the chapters.
class DEDEZOV_EXPORT VCapitoliStandardDbColumn : public VGridDbReferenceColumn3 {
public:
    explicit VCapitoliStandardDbColumn(VdbLongColumn &column);
    ~VCapitoliStandardDbColumn() override;

    // 0: every chapter; 1..9 the chapters of that main type.
    void SetType(unsigned char type) { m_nType = type; }
    unsigned char GetType() const { return m_nType; }

    // Asks the column to load its choices again.
    void LoadCapitoli();
    void LoadCapitoli(VCapitoliStandardTable &table);
    // Nothing for a missing or closed database.
    void LoadCapitoli(VdbDatabase *database);

    // table: the changed (open) chapter table, or 0 to read the database.
    void OnLoad(VdbDatabase *database, long table) override;

private:
    unsigned char m_nType = 0;
};
