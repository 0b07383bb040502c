#pragma once
#include "dedezov_export.h"
#include "VGridDbReferenceColumn3.h"

class VArchivi;
class VCategorieStandardTable;

// A grid cell holding a standard category of one subdivision (a long
// column such as IdCategoriaStandard1): shows its code and text and offers
// the subdivision's tree, limited to the categories pertinent to an archive
// (with the ancestors that place them) when one is given. It follows the
// category and pertinence notices.
class DEDEZOV_EXPORT VCategorieStandardDbColumn : public VGridDbReferenceColumn3 {
public:
    explicit VCategorieStandardDbColumn(VdbLongColumn &column);
    ~VCategorieStandardDbColumn() override;

    void SetDbColumn(VdbLongColumn *column, unsigned char n);
    unsigned char GetSuddivisione() const { return m_nSuddivisione; }
    long GetArchivio() const { return m_idArchivio; }

    // Loads the choices through the grid's database.
    void LoadCategorie();
    // From an open table (its current subdivision).
    void LoadCategorie(VCategorieStandardTable *table);
    // From the subdivision in a database; nothing when it is not open.
    void LoadCategorie(VdbDatabase *database);
    // The archive's pertinent categories.
    void LoadCategorie(VArchivi *archive);

    // table: an open VCategorieStandardTable, or 0 to read the database.
    void OnLoad(VdbDatabase *database, long table) override;
    void OnSinkUpdate(VSinkServer *server, const VSinkHint &hint) override;

private:
    void Reload();

    long m_idArchivio = 0;
    unsigned char m_nSuddivisione = 0;
};
