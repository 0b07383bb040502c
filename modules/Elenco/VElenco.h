#pragma once
#include "VdbArchiveRows.h"
#include "VElencoPrezziCache.h"
#include "elenco_export.h"
#include "VArchivi.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QHash>
#include <QSet>
#include <QSqlQuery>
#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <optional>

class VElencoAggregazioniTable;
class VElencoCapitoliTable;
class VElencoPrezziTable;
class VElencoTable;
class VElencoTipologieTable;
class VdbDatabase;
class VdbIdListQuery;
class VdbSideConnection;
class VProgress;

// An open price list (kind 0): its articles with their chapter rows, its
// chapters, its price tables and, on demand, the prices of each price table.
// A price list can hold 10^5 articles and more: opening reads only its
// settings, each table is loaded on first use, and single articles and
// prices are read by key. Everything is freed when it closes.
class ELENCO_EXPORT VElenco : public VArchivi {
public:
    // The price of one article in one price table.
    struct Prezzo {
        double prezzo = 0;
        QString formato;
    };

    VElenco();
    ~VElenco() override;

    int GetType() override { return 0; }
    // The archive's own data (catalogue data, formats, rows), whole or nothing.
    int Import(VArchive &archive, VdbTableMaps *maps, VProgress *progress) override;
    using VArchivi::Import;
    int Export(VArchive &archive, VProgress *progress) override;
    using VArchivi::Export;
    // The references between price-list tables that the schema does not
    // declare (chapters and price tables named by id).
    static const QList<VdbArchiveRows::ExtraRef> &ArchiveRefs();

    // The tables, loaded on first use; null while the archive is closed.
    VElencoTable *GetTable() const;
    VElencoCapitoliTable *GetCapitoliTable() const;
    // The aggregations the articles can be grouped by.
    VElencoAggregazioniTable *GetAggregazioniTable() const;
    // The price tables besides the archive's own (id 0).
    VElencoTipologieTable *GetTipologieTable() const;
    long GetDefaultTipologia() const { return m_idTipologiaDefault; }
    QString GetPrezzoFormat() const { return m_strFormatoPrezzo; }
    QString GetQuantitaFormat() const { return m_strFormatoQuantita; }

    // The prices of a price table (0: the archive's own), loaded on first
    // use and kept by the archive; null for an id that is no price table of
    // the archive.
    VElencoPrezziTable *GetPrezzoTable(long idTipologia, VProgress *progress = nullptr);
    // The price of an article in a price table: 1 when the price table
    // exists, the article is an item of the archive and the table holds a
    // row for it (the one of highest id, as the loaded table finds); 0
    // otherwise. The prices of an article in every table are read by key the
    // first time it is asked for, and kept.
    int FindPrezzo(long idTipologia, long idArticolo, Prezzo &out);
    // Asks the processor ahead for where FindPrezzo will look this price up
    // (see VElencoPrezziCache::Prefetch).
    void PrefetchPrezzo(long idTipologia, long idArticolo) const { m_prezziByKey.Prefetch(idTipologia, idArticolo); }
    // Reads the prices of these articles not read before, a chunk of bound
    // ids at a time: for callers that know many articles in advance. The
    // articles must be items of this archive, as the article table places
    // them: they are not checked again.
    void LoadPrezzi(const QList<long> &articoli);
    // Reads these prices, as (price table, article), not read or asked for
    // before, and keeps only them: for callers that know which prices they
    // need. The same conditions hold as above. With a second connection to
    // the archive's database opened ahead, it reads part of them meanwhile
    // from fewer keys on. Without `aParte` it opens no second connection of
    // its own: for callers whose other processor is busy already.
    void LoadPrezzi(QList<QPair<long, long>> chiesti, VdbSideConnection *ahead = nullptr, bool aParte = true);
    // Name of a price table; the archive's own name for 0, empty when unknown.
    QString GetTipologiaName(long idTipologia) const;
    // Code, second text, rich description and unit of an article, read by
    // key; the two last arguments are not used. Non-zero when the article
    // exists.
    int LoadArticoloData(long idArticolo, QString *codice, QString *sigla, QByteArray *descrizione, QString *unita,
                         void * = nullptr, void * = nullptr);
    // Reads the data of these articles at once, a chunk of bound ids at a
    // time, for the LoadArticoloData calls that follow: for callers that
    // know many articles in advance. What is read is kept until the
    // archive closes; articles of other archives are left out.
    void LoadArticoliData(const QList<long> &articoli);
    // The data of an article as its table holds it.
    struct ArticoloData {
        QString codice;
        QString sigla;
        QByteArray descrizione; // rich text
        QString unita;
    };
    // Reads the data of these articles as LoadArticoliData does, but keeps
    // nothing: each article found goes to `found` (id and data) once, in id
    // order. For callers that turn many articles into what they keep.
    void ReadArticoliData(const QList<long> &articoli, const std::function<void(long, ArticoloData &&)> &found);

    // Options of a copy of articles into a price list.
    enum CopiaOptions {
        kCopiaPrezzi = 0x2,       // the prices of the copied articles
        kCopiaTipologie = 0x4,    // all their price tables (found by name, made when missing);
                                  // without it only the archive's own prices
        kCopiaCapitoli = 0x8,     // the chapter rows above the articles
        kCopiaSovrascrivi = 0x10, // reserved: the stand-in never overwrites an article
        kCopiaRiusa = 0x200,      // a row already in the target is not copied again (found by
                                  // internal code, else by code under the same parent)
        kCopiaCodiceInterno = 0x800, // copies keep the source's internal code
        kCopiaDefault = kCopiaPrezzi | kCopiaTipologie | kCopiaCapitoli | kCopiaSovrascrivi,
    };
    // This price list's own copy options.
    int GetOpzioniCopia() const { return m_nOpzioniCopia; }
    // Copies the selected articles of `source` (the rows marked in its
    // article table) into this price list with `options`; `articoli` and
    // `prezzari` receive old id -> new id of the articles (and chapter
    // rows) and of the price tables. With `transazione` the copy is one
    // transaction. Returns the number of rows written.
    int CopySelectedArticoli(VElenco *source, QHash<long, long> &articoli, QHash<long, long> &prezzari, int options,
                             bool transazione, bool silenzioso);
    // The progress whose window a long copy lets answer (none: none). A
    // stop there ends the copy: 0, and with `transazione` nothing written.
    void SetProgress(VProgress *progress) { m_pProgress = progress; }

    // Price lists opened in this process so far (they are costly to open:
    // callers keep them open).
    static int GetOpenCount();

protected:
    int OnOpenArchive() override;
    void OnCloseArchive() override;

private:
    // Prices asked for that are read together, every price table of the
    // same articles in turn.
    static constexpr qsizetype kFinestraPrezzi = 2048;
    // From this many prices asked for at once, a second connection reads
    // part of them meanwhile: below, opening it costs more than it saves.
    static constexpr qsizetype kAParteMinimo = 4 * kFinestraPrezzi;
    // With a connection opened ahead, the keys go in windows of about an
    // eighth each, so that the two connections end together, but of this
    // many at least.
    static constexpr qsizetype kFinestraMinima = 256;

    void CloseTables();
    template<typename Table>
    Table *Lazy(std::unique_ptr<Table> &table) const;
    bool IsTipologia(long idTipologia) const;
    // Reads every price of these articles (the query is made on first use).
    void ReadPrezzi(const QList<long> &articoli, std::unique_ptr<VdbIdListQuery> &query, qsizetype chunk,
                    bool checkArticoli);
    // Which price tables a statement reading prices by article reads: all,
    // one bound (the archive's own included, 0), or one bound of the others.
    enum class Tabelle { Tutte, Una, UnaAltra };
    // Whether the price list has the index that holds whole price rows.
    static bool PrezziInteri(const VdbDatabase &db);
    // The statement reading prices by article, of these price tables.
    static QString PrezziSql(bool interi, bool checkArticoli, Tabelle tabelle);
    // Reads the prices of these articles with `query` into `into`.
    static void LeggiPrezzi(VdbIdListQuery &query, long idArchivio, const QList<long> &articoli, bool checkArticoli,
                            bool soloChiesti, std::optional<long> tipologia, VElencoPrezziCache &into);
    // Reads the keys of window `finestra` (windows of `size` keys) of
    // `chiesti` (sorted by article), each price table in turn: the archive's
    // own with `propria` (made with Tabelle::Una), the others with `altre`
    // (Tabelle::UnaAltra).
    static void LeggiFinestra(VdbIdListQuery &propria, VdbIdListQuery &altre, long idArchivio,
                              const QList<QPair<long, long>> &chiesti, qsizetype finestra, qsizetype size,
                              bool soloChiesti, VElencoPrezziCache &into);
    // The price table of this list for a source's one; -1 when it is not copied.
    long MapTipologia(VElenco *source, long idTipologia, QHash<long, long> &prezzari, int options);
    // False when the user stopped.
    bool CopyPrezzi(VElenco *source, const QList<QPair<long, long>> &articoli, QHash<long, long> &prezzari, int options);
    // Every 64 rows the progress handles its window: true once stopped.
    bool Fermato(qint64 &rows) const;

    bool m_bOpen = false;
    mutable std::unique_ptr<VElencoTable> m_articoli;
    mutable std::unique_ptr<VElencoCapitoliTable> m_capitoli;
    mutable std::unique_ptr<VElencoAggregazioniTable> m_aggregazioni;
    mutable std::unique_ptr<VElencoTipologieTable> m_tipologie;
    QHash<long, std::shared_ptr<VElencoPrezziTable>> m_prezzi;
    VProgress *m_pProgress = nullptr;
    std::unique_ptr<VdbIdListQuery> m_prezzoQuery;  // one article
    std::unique_ptr<VdbIdListQuery> m_prezziQuery;  // a chunk of articles
    std::unique_ptr<VdbIdListQuery> m_prezziPropriaQuery;   // a chunk of articles, the archive's own price table
    std::unique_ptr<VdbIdListQuery> m_prezziTipologiaQuery; // a chunk of articles, one of the other price tables
    std::optional<QSqlQuery> m_articoloQuery;
    QHash<long, ArticoloData> m_articoliData;       // read by LoadArticoliData
    VElencoPrezziCache m_prezziByKey;               // (price table, article)
    QSet<long> m_articoliLetti;                     // articles whose prices were read
    long m_idTipologiaDefault = 0;
    QString m_strNomePrezzi;
    QString m_strFormatoPrezzo;
    QString m_strFormatoQuantita;
    int m_nOpzioniCopia = kCopiaDefault;
};
