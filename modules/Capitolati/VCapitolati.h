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
    // The archive's own data (catalogue data, formats, rows), whole or nothing.
    int Import(VArchive &archive, VdbTableMaps *maps, VProgress *progress) override;
    using VArchivi::Import;
    int Export(VArchive &archive, VProgress *progress) override;
    using VArchivi::Export;

    VCapitolatiArticoliTable *GetArticoliTable() const { return m_articoli.get(); }
    VCapitolatiArticoliTipiTable *GetTipiTable() const { return m_tipi.get(); }

protected:
    int OnOpenArchive() override;
    void OnCloseArchive() override;

private:
    std::unique_ptr<VCapitolatiArticoliTable> m_articoli;
    std::unique_ptr<VCapitolatiArticoliTipiTable> m_tipi;
};
