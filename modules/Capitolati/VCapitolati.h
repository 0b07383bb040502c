#pragma once
#include "capitolati_export.h"
#include "VArchivi.h"

#include <memory>

class VCapitolatiArticoliTable;
class VCapitolatiArticoliTipiTable;

// An open specifications archive (kind 4): its tree of chapters and
// articles and its element types, loaded when the archive opens.
class CAPITOLATI_EXPORT VCapitolati : public VArchivi {
public:
    VCapitolati();
    ~VCapitolati() override;

    int GetType() override { return 4; }
    // The chapters and articles (codes, titles, element type left out) as
    // a model carries them; the import adds them below what is there.
    int Import(VArchive &archive, VdbTableMaps *maps, VProgress *progress) override;
    int Export(VArchive &archive, VProgress *progress) override;
    using VArchivi::Export;
    using VArchivi::Import;
    // What Export writes, for the archive id of the database.
    static int ExportArticoli(VdbDatabase *database, long id, VArchive &archive);

    VCapitolatiArticoliTable *GetArticoliTable() const { return m_articoli.get(); }
    VCapitolatiArticoliTipiTable *GetTipiTable() const { return m_tipi.get(); }

protected:
    int OnOpenArchive() override;
    void OnCloseArchive() override;

private:
    std::unique_ptr<VCapitolatiArticoliTable> m_articoli;
    std::unique_ptr<VCapitolatiArticoliTipiTable> m_tipi;
};
