#pragma once
#include "lumolink_export.h"
#include "CDescrizioneColumn.h"

#include "CQrzElemInfo.h"
#include "VElencoItem.h"
#include "VElencoTable.h"
#include "VGridDbTextColumn.h"
#include "VGridDbTree.h"

#include <QByteArray>
#include <QSet>
#include <memory>

class CAggregazioniFilterData;
class CAssignDataSite;
class VArchive;
class VElenco;
class VElencoPrezziTable;

// The chapters and articles of one price list of one data bank as a tree
// grid, with the prices of one of its price tables. The rows pass the
// price-list filter pane of the dialog; the focused article's details go
// to the dialog's detail panel; copied and dragged article rows travel as
// "LumoArticoli" records. Read-only: the assign-data dialog only picks.
class LUMOLINK_EXPORT CArticoliGrid : public VGridDbTree<VElencoItem> {
public:
    enum ColumnId { ColCodice = 100, ColDescrizione = 101, ColUnita = 102, ColPrezzo = 103 };

    CArticoliGrid();
    ~CArticoliGrid() override;

    void SetSite(CAssignDataSite *site) { m_pSite = site; }
    CAssignDataSite *GetSite() const { return m_pSite; }

    // Opens the price list (or only changes the price table when it is the
    // one open); idPrezzi -1 takes the archive's default price table. 0 only
    // when the data bank has no database, 1 otherwise (also when the archive
    // could not be opened: nothing is shown then).
    int OpenArchivio(quint8 bancaDati, long idArchivio, long idPrezzi);
    void CloseArchivio();
    // Focuses the article's row, expanding the chapters above it: 1 when
    // done; 0 when another archive is open or the row is not there.
    int SelectArticolo(const CQrzElemInfo::CQrzArtInfo &art);

    VElenco *GetElenco() const { return m_pElenco.get(); }
    VElencoTable *GetElencoTable() const { return m_pTable; }
    VElencoPrezziTable *GetPrezziTable() const { return m_pPrezzi; }
    quint8 GetBancaDati() const { return m_nBancaDati; }
    long GetIdPrezzi() const { return m_idPrezzi; }
    // Whether the record passed the last row filter.
    bool IsInPassSet(long id) const { return m_pass.contains(id); }

    // The query that finds the articles of the ticked aggregations: the
    // union (with or without the articles that have none) or the
    // intersection of the ticked ids; empty when no id is ticked.
    static QString GetAggregazioniSQL(long idArchivio, const CAggregazioniFilterData &data);

    // The detail body of an article, and its chapter path (root first, the
    // chapters' plain texts joined by line breaks); markup.
    QString GetArticoloDetails(long idArticolo);
    QString GetCapitoloPath(long idArticolo);
    // The record of an article row as it is copied; false for a chapter row
    // or an article outside the current price table.
    bool GetArticoloRecord(Item_t *item, CQrzElemInfo::CQrzArtInfo &art) const;

    void RowFilterUpdate() override;
    int OnTreeLoadFilter(Item_t *item) override;
    int OnTreeLoadFilterChild(Item_t *item) override;
    int OnSetRow(int row) override;
    void DataExchange(VGridData &data) override;
    void OnRowDataSaveBegin(VGridDataObject &data) override;
    void OnRowDataSave(int row, VGridDataObject &data) override;
    void OnRowDataSaveEnd(VGridDataObject &data) override;
    int RowHasData(VGridDataObject &data) override;

private:
    bool IsAnyFilterApplied() const;
    void BindColumns();
    void UnbindColumns();
    void MarkFilteredRecords(const QSet<long> &aggregazioni, bool withAggregazioni);
    QString BufferedText(VdbBookmark bm, const VdbColumn &column) const;
    QString PlainOf(Item_t *item) const;
    // The price of an article in the current price table; false when it
    // has none there.
    bool FindPrezzo(long idArticolo, double &prezzo, QString &formato) const;

    CAssignDataSite *m_pSite = nullptr;
    VGridDbTextColumn m_colCodice;
    CDescrizioneColumn m_colDescrizione;
    VGridDbTextColumn m_colUnita;
    std::unique_ptr<VElenco> m_pElenco;
    VElencoTable *m_pTable = nullptr;
    long m_idPrezzi = 0;
    VElencoPrezziTable *m_pPrezzi = nullptr;
    quint8 m_nBancaDati = 0;
    QSet<long> m_pass;
    bool m_filtered = false;
    // Copy and drag: the records written so far, null while none is asked.
    std::unique_ptr<QByteArray> m_clipBytes;
    std::unique_ptr<VArchive> m_clipArchive;
};
