#pragma once
#include "dedezov_export.h"
#include "VdbByteColumn.h"
#include "VdbLongColumn.h"
#include "VdbRecordset.h"
#include "VdbTextColumn.h"
#include "VSinkServer.h"

#include <QMap>

// The names of the twenty subdivisions of standard categories in a job
// database (table CategorieStandardNomi). A subdivision without a row has
// default names; the cache, when used, creates the missing rows.
class DEDEZOV_EXPORT VCategorieStandardNomiTable : public VdbRecordset {
public:
    struct TCache {
        long id = 0; // IdNome; 0 for default names without a row
        unsigned char suddivisione = 0;
        QString nomeBreve;
        QString nome;
    };

    // Told with the subdivision number whenever this class writes its row.
    static VSinkServer s_Sink;

    explicit VCategorieStandardNomiTable(VdbDatabase *database = nullptr);
    ~VCategorieStandardNomiTable() override;

    // Default names of subdivision n (0..19, shown as 1..20); empty beyond.
    static QString GetDefaultCategoriaNome(unsigned char n);
    static QString GetDefaultCategoriaNomeBreve(unsigned char n);

    // With the cache the twenty names are read (and missing rows made) at
    // once and the table stays closed; without, the table opens on all rows.
    void Open(int useCache);
    using VdbRecordset::Open;
    int IsCacheInUse() const { return m_bUseCache; }
    void CacheReload();

    // The names of subdivision n: 1, or 0 (out untouched) when n has no
    // cache entry or the database failed.
    int GetCategoriaName(unsigned char n, TCache &out);
    // Stores the names of n (in.id gets the row's id); 0 when the database
    // failed. The cache is reloaded and s_Sink told in either case.
    int SetCategoriaName(unsigned char n, TCache &in);

    VdbLongColumn m_IdNome;
    VdbByteColumn m_Suddivisione;
    VdbTextColumn m_Nome{50};
    VdbTextColumn m_NomeBreve{25};

protected:
    // Stream row: raw subdivision byte, Nome, NomeBreve.
    void OnExport(VArchive &ar, void *context) override;
    void OnImport(unsigned version, VArchive &ar, VdbTableMaps *maps) override;
    long OnCopy(VdbRecordset &source, VdbTableMaps *maps) override;

private:
    int m_bUseCache = 0;
    QMap<unsigned char, TCache> m_cache;
};
