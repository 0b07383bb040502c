#pragma once
#include "misure_export.h"
#include <QHash>

#include <array>
#include <memory>

class VArchivi;
class VElenco;
class VMisureCalcolate;
class VMisureCategoriaTable;
class VMisureCategorieNomiTable;
class VMisureRevitData;
class VMisureTable;
class VMisureZoneTable;
class VdbDatabase;

// The measurement object of an open measurement archive (kinds 1 and 2):
// its measurement rows, calculations, categories, zones, the price lists
// its rows may name (its internal price list and the attached job price
// lists) and its settings. It lives while the archive is open.
class MISURE_EXPORT VMisure {
public:
    static constexpr int kCategorie = 20;

    explicit VMisure(VArchivi *archivio);
    ~VMisure();
    VMisure(const VMisure &) = delete;
    VMisure &operator=(const VMisure &) = delete;

    // Loads the measurement rows and the settings; 0 when they cannot be read.
    int Open();

    VArchivi *GetArchivio() const { return m_pArchivio; }
    VdbDatabase *GetDatabase() const;
    long GetId() const;

    VMisureTable *GetTable() const { return m_table.get(); }
    VMisureCalcolate *GetCalcolate() const { return m_calcolate.get(); }
    VMisureCategorieNomiTable *GetCategorieNomiTable() const { return m_nomi.get(); }
    // Category n (1-20), loaded on first use; null for another number.
    VMisureCategoriaTable *GetCategoriaTable(int n);
    VMisureZoneTable *GetZoneTable();

    // The internal price list: a price list on the archive's own row,
    // opened (and given its settings row) on first use.
    VElenco *GetElencoInterno();
    // The price list with that catalogue id when the archive's rows may
    // name it (its own id for the internal one, or an attached job price
    // list); null otherwise.
    VElenco *GetElenco(long idArchivio);
    // Attaches a price list of the job database (kind 0); nothing for
    // another kind or one attached already.
    void AddElenco(long idArchivio);
    // The price lists opened so far see the rows written since.
    void Refresh();

    // Non-zero lifts the accounting lock of every measurement row.
    int IsSbloccaVincoli() const { return m_nSbloccaVincoli; }
    void SetSbloccaVincoli(int sblocca);

    // The stored mapping of the model generation: non-zero when one is
    // stored (and read); saving replaces it.
    static int LoadRevitData(VdbDatabase *database, long idArchivio, VMisureRevitData &data);
    static void SaveRevitData(VdbDatabase *database, long idArchivio, const VMisureRevitData &data);

private:
    bool IsAttached(long idArchivio) const;

    VArchivi *m_pArchivio;
    std::unique_ptr<VMisureTable> m_table;
    std::unique_ptr<VMisureCalcolate> m_calcolate;
    std::unique_ptr<VMisureCategorieNomiTable> m_nomi;
    std::array<std::unique_ptr<VMisureCategoriaTable>, kCategorie> m_categorie;
    std::unique_ptr<VMisureZoneTable> m_zone;
    std::unique_ptr<VElenco> m_interno;
    QHash<long, std::shared_ptr<VElenco>> m_elenchi;
    int m_nSbloccaVincoli = 0;
};
