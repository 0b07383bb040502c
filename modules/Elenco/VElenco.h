#pragma once
#include "elenco_export.h"
#include "VArchivi.h"

#include <QHash>
#include <QList>
#include <QPair>
#include <QString>

#include <memory>

class VElencoCapitoliTable;
class VElencoPrezziTable;
class VElencoTable;
class VElencoTipologieTable;

// An open price list (kind 0): its articles with their chapter rows, its
// chapters, its price tables and, on demand, the prices of each price table.
// The tables are loaded when the archive opens and freed when it closes.
class ELENCO_EXPORT VElenco : public VArchivi {
public:
    VElenco();
    ~VElenco() override;

    int GetType() override { return 0; }
    int Import(VArchive &archive, VdbTableMaps *maps, VProgress *progress) override;

    VElencoTable *GetTable() const { return m_articoli.get(); }
    VElencoCapitoliTable *GetCapitoliTable() const { return m_capitoli.get(); }
    // The price tables besides the archive's own (id 0).
    VElencoTipologieTable *GetTipologieTable() const { return m_tipologie.get(); }
    long GetDefaultTipologia() const { return m_idTipologiaDefault; }
    QString GetPrezzoFormat() const { return m_strFormatoPrezzo; }
    QString GetQuantitaFormat() const { return m_strFormatoQuantita; }

    // The prices of a price table (0: the archive's own), loaded on first
    // use and kept by the archive; null for an id that is no price table of
    // the archive.
    VElencoPrezziTable *GetPrezzoTable(long idTipologia, VProgress *progress = nullptr);
    // Name of a price table; the archive's own name for 0, empty when unknown.
    QString GetTipologiaName(long idTipologia) const;
    // Code, second text, rich description and unit of an article; the two
    // last arguments are not used. Non-zero when the article exists.
    int LoadArticoloData(long idArticolo, QString *codice, QString *sigla, QByteArray *descrizione, QString *unita,
                         void * = nullptr, void * = nullptr);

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

    // Price lists opened in this process so far (they are costly to open:
    // callers keep them open).
    static int GetOpenCount();

protected:
    int OnOpenArchive() override;
    void OnCloseArchive() override;

private:
    void CloseTables();
    // The price table of this list for a source's one; -1 when it is not copied.
    long MapTipologia(VElenco *source, long idTipologia, QHash<long, long> &prezzari, int options);
    void CopyPrezzi(VElenco *source, const QList<QPair<long, long>> &articoli, QHash<long, long> &prezzari, int options);

    std::unique_ptr<VElencoTable> m_articoli;
    std::unique_ptr<VElencoCapitoliTable> m_capitoli;
    std::unique_ptr<VElencoTipologieTable> m_tipologie;
    QHash<long, std::shared_ptr<VElencoPrezziTable>> m_prezzi;
    long m_idTipologiaDefault = 0;
    QString m_strNomePrezzi;
    QString m_strFormatoPrezzo;
    QString m_strFormatoQuantita;
    int m_nOpzioniCopia = kCopiaDefault;
};
