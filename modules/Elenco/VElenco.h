#pragma once
#include "elenco_export.h"
#include "VArchivi.h"

#include <QHash>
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

    // Price lists opened in this process so far (they are costly to open:
    // callers keep them open).
    static int GetOpenCount();

protected:
    int OnOpenArchive() override;
    void OnCloseArchive() override;

private:
    void CloseTables();

    std::unique_ptr<VElencoTable> m_articoli;
    std::unique_ptr<VElencoCapitoliTable> m_capitoli;
    std::unique_ptr<VElencoTipologieTable> m_tipologie;
    QHash<long, std::shared_ptr<VElencoPrezziTable>> m_prezzi;
    long m_idTipologiaDefault = 0;
    QString m_strNomePrezzi;
    QString m_strFormatoPrezzo;
    QString m_strFormatoQuantita;
};
