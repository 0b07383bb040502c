#pragma once
#include "sicurezza_export.h"
#include "VArchivi.h"

#include <memory>

class VSicurezzaFasiTable;
class VSicurezzaRevitData;
class VSicurezzaZoneTable;
class VdbDatabase;

// An open safety plan (kind 5): its phase tree and its zones, loaded when
// it opens.
class SICUREZZA_EXPORT VSicurezza : public VArchivi {
public:
    VSicurezza();
    ~VSicurezza() override;

    int GetType() override { return 5; }
    // The archive's own data (catalogue data, formats, rows), whole or nothing.
    int Import(VArchive &archive, VdbTableMaps *maps, VProgress *progress) override;
    using VArchivi::Import;
    int Export(VArchive &archive, VProgress *progress) override;
    using VArchivi::Export;

    VSicurezzaFasiTable *GetFasiTable() const { return m_fasi.get(); }
    VSicurezzaZoneTable *GetZoneTable() const { return m_zone.get(); }

    // The grouping structure stored by the model generation: non-zero when
    // one is stored (and read); saving replaces it.
    static int LoadRevitData(VdbDatabase *database, long idArchivio, VSicurezzaRevitData &data);
    static void SaveRevitData(VdbDatabase *database, long idArchivio, const VSicurezzaRevitData &data);

protected:
    int OnOpenArchive() override;
    void OnCloseArchive() override;

private:
    std::unique_ptr<VSicurezzaFasiTable> m_fasi;
    std::unique_ptr<VSicurezzaZoneTable> m_zone;
};
