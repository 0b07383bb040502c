/*
 * Shows the articles of one open price list as a tree, with prices from a separate price table.
 * OpenArchivio opens the list, binds the columns and calls RowFilterUpdate, which gathers the ids
 * that pass the site's filters into m_pass and then loads the tree through OnTreeLoadFilter.
 * Cells, details and copied records read the same m_pElenco, m_pTable and m_pPrezzi, which
 * CloseArchivio clears together. Copying runs in three steps, begin, one call per row and end,
 * that share a memory archive.
 */
#include "CArticoliGrid.h"
#include "CAggregazioniFilterData.h"
#include "CAssignDataSite.h"
#include "CPagesMarkup.h"
#include "CPagesRecords.h"
#include "PagesTesti_p.h"

#include "VElenco.h"
#include "VElencoCapitoliTable.h"
#include "VElencoPrezziTable.h"
#include "VFilterNumberRangeData.h"
#include "VFilterTextData.h"
#include "VFilterTreeData.h"
#include "VGridDataObject.h"

#include "VdbRecordsetBase.h"
#include "VdbRecordsetForEach.h"
#include "VArchive.h"
#include "VNumber.h"

#include <algorithm>

namespace {

using Site = CAssignDataSite;

// IsAnyFilterApplied looks only at these items. A filter evaluated in MarkFilteredRecords but left
// out here would have no effect when applied alone, since m_filtered would stay false and every
// row would pass.
const int kPriceListFilters[] = {Site::FilterCodice,           Site::FilterDescrizione,  Site::FilterUnitaMisura,
                                 Site::FilterCapitoli,         Site::FilterCapitoliStandard,
                                 Site::FilterAggregazioni,     Site::FilterPrezzo};

// Gives null without a site, when the filter is not applied, or when its criteria are of another
// type, so callers need one test.
template<typename T>
const T *appliedFilter(const CAssignDataSite *site, int item)
{
    return site ? dynamic_cast<const T *>(site->GetAppliedFilter(Site::FamilyElenco, item)) : nullptr;
}

} // namespace

CArticoliGrid::CArticoliGrid()
{
    using namespace PagesTesti;
    ColAdd(ColCodice, &m_colCodice, Testo(Codice), 75, 1);
    ColAdd(ColDescrizione, &m_colDescrizione, Testo(Descrizione), 290, 1);
    ColAdd(ColUnita, &m_colUnita, Testo(UnitaMisura), 50, 1);
    // The price is not a column of the article table: each row shows the
    // price of the current price table.
    ColAdd(ColPrezzo, Testo(Prezzo), 60, 1);
    ColSetKind(ColFind(ColPrezzo), VGridColumn::kindNumber);
    // Each column takes its share of the width.
    for (int col = 0; col < ColGetCount(); ++col)
        ColGet(col).flags |= VGridColumn::flagAutoSize;
    SetTreeColId(ColDescrizione);
    RowResetAttrib(0x400F);
    RowResetDefaultAttrib(0x400F);
    SetClipboardName(QStringLiteral("LumoArticoli"));
}

CArticoliGrid::~CArticoliGrid()
{
    // Closes while the columns and the site are still there to be unbound and released.
    CloseArchivio();
}

// --- opening and closing ---

int CArticoliGrid::OpenArchivio(quint8 bancaDati, long idArchivio, long idPrezzi)
{
    // The archive is already open: only the price table may differ. A new one needs the filter run
    // again, because the price filter depends on it; with the same one, the filter pane is merely
    // shown.
    if (m_pElenco && m_nBancaDati == bancaDati && m_pElenco->GetId() == idArchivio) {
        if (idPrezzi == -1)
            idPrezzi = m_pElenco->GetDefaultTipologia();
        if (idPrezzi != m_idPrezzi) {
            m_pPrezzi = m_pElenco->GetPrezzoTable(idPrezzi, nullptr);
            m_idPrezzi = idPrezzi;
            RowFilterUpdate();
        } else if (m_pSite) {
            m_pSite->ShowFilterView(Site::FamilyElenco);
        }
        return 1;
    }
    // The old list goes before the new data bank is looked up, so when that bank is missing the
    // grid is left empty and the answer is 0.
    CloseArchivio();
    VdbDatabase *database = m_pSite ? m_pSite->GetBancaDatiDatabase(bancaDati) : nullptr;
    if (!database)
        return 0;
    m_pElenco = std::make_unique<VElenco>();
    m_nBancaDati = bancaDati;
    bool opened = false;
    try {
        opened = m_pElenco->Open(database, idArchivio, 1) != 0;
    } catch (const VException &) {
        opened = false;
    }
    // Price lists, and the measurements whose price lists they are.
    const int type = opened ? m_pElenco->GetMainType() : -1;
    // An archive that fails to open or is of another type is dropped, yet the answer is still 1:
    // callers must test GetElenco to know whether a list is open.
    if (!opened || type < 0 || type > 2) {
        if (opened)
            m_pElenco->Close();
        m_pElenco.reset();
        return 1;
    }
    m_pTable = m_pElenco->GetTable();
    // Here -1 asks for the list's default price table, while 0 is a real choice, the archive's own
    // prices.
    if (idPrezzi == -1)
        idPrezzi = m_pElenco->GetDefaultTipologia();
    m_pPrezzi = m_pElenco->GetPrezzoTable(idPrezzi, nullptr);
    m_idPrezzi = idPrezzi;
    if (m_pTable && m_pPrezzi) {
        BindColumns();
        RowResetAttrib(15);
        RowResetDefaultAttrib(15);
        // The filter pane is filled first, since RowFilterUpdate then asks the site which filters
        // are applied.
        if (m_pSite)
            m_pSite->FillFilterView(Site::FamilyElenco);
        RowFilterUpdate();
    }
    return 1;
}

void CArticoliGrid::CloseArchivio()
{
    // The order matters: the tree lets go of the table, the columns are unbound, and the site
    // releases its view, all before the price list they point into is closed and destroyed.
    TreeLoad(nullptr, 15);
    RecordUse(0);
    UnbindColumns();
    RecordUse(1);
    m_pass.clear();
    if (m_pElenco) {
        // The filter pane shows tables of this price list.
        if (m_pSite)
            m_pSite->ReleaseFilterView(Site::FamilyElenco);
        try {
            m_pElenco->Close();
        } catch (const VException &) {
            // Closing a reference archive has nothing to save.
        }
        m_pElenco.reset();
    }
    // These pointers came from the price list and would dangle after its reset. The bank and
    // price-table ids may stay, as OpenArchivio looks at them only while a list is open.
    m_pTable = nullptr;
    m_pPrezzi = nullptr;
}

void CArticoliGrid::BindColumns()
{
    RecordUse(0);
    m_colCodice.Bind(&m_pTable->m_Codice);
    m_colDescrizione.Bind(&m_pTable->m_Descrizione, &m_pTable->m_DescrizioneView);
    m_colUnita.Bind(&m_pTable->m_UnitaMisura);
    RecordUse(1);
}

void CArticoliGrid::UnbindColumns()
{
    m_colCodice.Bind(nullptr);
    m_colDescrizione.Bind(nullptr, nullptr);
    m_colUnita.Bind(nullptr);
}

// --- the row filter ---

QString CArticoliGrid::GetAggregazioniSQL(long idArchivio, const CAggregazioniFilterData &data)
{
    // Builds the query for the article ids that meet the ticked aggregations; empty when none is
    // ticked. For archive 5 and ids 3 and 8, union selects rows with IdArchivio=5 AND
    // (IdAggregazione=3 OR IdAggregazione=8). Intersection uses the same condition, groups by
    // article and keeps the groups of 2 rows, which relies on one row per article and aggregation.
    if (data.GetCount() < 1)
        return {};
    const bool unione = data.GetMode() == CAggregazioniFilterData::Unione;
    // Only union can take in articles without aggregation. They have no row in the values table,
    // so that case starts from Elenco with a left join and looks for a null Id.
    const bool conNulla = unione && data.Get(0);
    const QString archivio = QString::number(idArchivio);
    QString sql;
    QString connector;
    if (conNulla) {
        sql = QStringLiteral("SELECT Elenco.Id AS IdArticolo FROM Elenco LEFT JOIN ElencoAggregazioniValori ON "
                             "Elenco.Id = ElencoAggregazioniValori.IdArticolo WHERE Elenco.IdArchivio=")
              + archivio + QStringLiteral(" AND ");
        connector = QStringLiteral(" OR ");
    } else if (unione) {
        sql = QStringLiteral("SELECT DISTINCT IdArticolo FROM ElencoAggregazioniValori WHERE IdArchivio=") + archivio;
        connector = QStringLiteral(" AND ");
    } else {
        sql = QStringLiteral("SELECT IdArticolo FROM ElencoAggregazioniValori WHERE IdArchivio=") + archivio;
        connector = QStringLiteral(" AND ");
    }
    QString ids;
    int count = 0;
    for (const qint32 id : data.GetIds()) {
        if (id == 0)
            continue;
        // The first id brings the connector and the opening parenthesis, later ones just OR; count
        // also feeds the HAVING clause, so the skipped id 0 must not raise it.
        ids += (count == 0 ? connector + QLatin1Char('(') : QStringLiteral(" OR "));
        ids += QStringLiteral("IdAggregazione=") + QString::number(id);
        ++count;
    }
    if (count > 0)
        ids += QLatin1Char(')');
    if (conNulla) {
        // The null entry and the ticked ids are one condition inside the
        // archive: without the parentheses the ticked ids would reach the
        // articles of every archive.
        const QString nulla = QStringLiteral("ElencoAggregazioniValori.Id IS NULL");
        // With the null entry, 3 and 8 ticked this gives (Id IS NULL OR (IdAggregazione=3 OR
        // IdAggregazione=8)), the Id being that of the values table.
        sql += count > 0 ? QLatin1Char('(') + nulla + ids + QLatin1Char(')') : nulla;
    } else {
        sql += ids;
    }
    if (!unione)
        sql += QStringLiteral(" GROUP BY IdArticolo HAVING Count(IdArticolo)=") + QString::number(count);
    return sql;
}

bool CArticoliGrid::IsAnyFilterApplied() const
{
    if (!m_pSite)
        return false;
    return std::any_of(std::begin(kPriceListFilters), std::end(kPriceListFilters),
                       [this](int item) { return m_pSite->GetAppliedFilter(Site::FamilyElenco, item) != nullptr; });
}

void CArticoliGrid::RowFilterUpdate()
{
    const auto *aggregazioni = appliedFilter<CAggregazioniFilterData>(m_pSite, Site::FilterAggregazioni);
    QSet<long> idsAggregazioni;
    // Kept apart from the set, because an empty set with this flag on means that no article
    // matches, not that there is no criterion.
    const bool withAggregazioni = aggregazioni && aggregazioni->GetCount() > 0 && m_pElenco;
    if (withAggregazioni) {
        // One query into a hash set instead of a lookup per record.
        VdbRecordsetBase query(m_pElenco->GetDatabase());
        query.Open(GetAggregazioniSQL(m_pElenco->GetId(), *aggregazioni), VdbRecordsetBase::openReadOnly);
        const int column = query.GetFieldIndex(QStringLiteral("IdArticolo"));
        for (; !query.IsEOF(); query.MoveNext()) {
            long id = 0;
            if (query.GetFieldValue(column, id))
                idsAggregazioni.insert(id);
        }
        query.Close();
    }
    // m_pass and m_filtered must be ready before TreeLoad, which asks OnTreeLoadFilter about the
    // items. If marking fails before the ids are collected, m_pass stays empty and a filtered tree
    // shows no rows.
    m_pass.clear();
    m_filtered = IsAnyFilterApplied();
    if (m_pElenco && m_pTable) {
        try {
            MarkFilteredRecords(idsAggregazioni, withAggregazioni);
        } catch (const VException &e) {
            e.ReportError();
        }
    }
    TreeLoad(m_pElenco ? m_pTable : nullptr, 0);
}

void CArticoliGrid::MarkFilteredRecords(const QSet<long> &aggregazioni, bool withAggregazioni)
{
    const auto *codice = appliedFilter<VFilterTextData>(m_pSite, Site::FilterCodice);
    const auto *descrizione = appliedFilter<VFilterTextData>(m_pSite, Site::FilterDescrizione);
    const auto *unita = appliedFilter<VFilterTextData>(m_pSite, Site::FilterUnitaMisura);
    const auto *capitoli = appliedFilter<VFilterTreeData>(m_pSite, Site::FilterCapitoli);
    const auto *standard = appliedFilter<VFilterTreeData>(m_pSite, Site::FilterCapitoliStandard);
    const auto *prezzo = appliedFilter<VFilterNumberRangeData>(m_pSite, Site::FilterPrezzo);
    // Moving to each record is needed only for filters that read its fields. The code comes from
    // the table's item and the price from the price table by id, so those two work without it.
    const bool load = descrizione || unita || capitoli || standard || withAggregazioni;

    VElencoTable &table = *m_pTable;
    table.ResetSelect();
    VdbRecordsetForEach it(table);
    while (it.next()) {
        if (load)
            it.MoveRecordset();
        // Each filter gets match by reference and may change it; the description and price are
        // looked up only for records still matching.
        int match = 1;
        if (codice)
            codice->Select(match, table.GetCode(table.Get(it.bookmark)));
        if (descrizione && match) {
            table.GetText();
            descrizione->Select(match, table.m_Descrizione);
        }
        if (unita)
            unita->Select(match, table.m_UnitaMisura);
        if (capitoli)
            capitoli->Select(match, table.m_IdCapitolo);
        if (standard)
            standard->Select(match, table.m_IdCapitoloStandard);
        // Aggregations belong to articles: a chapter is never an article
        // "without aggregation", it joins through the articles it holds.
        if (withAggregazioni)
            match = match && aggregazioni.contains(it.id) && table.GetFirstChild(it.bookmark).IsNull();
        if (prezzo && match) {
            // Without a price table nothing can match. An article that has no entry in it is
            // passed as a null price, so the criteria decide whether it counts.
            if (!m_pPrezzi) {
                match = 0;
            } else if (m_pPrezzi->IsArticolo(it.id) && m_pPrezzi->MoveArticolo(it.id)) {
                prezzo->Select(match, m_pPrezzi->GetPrezzo(), m_pPrezzi->IsPrezzoNull() ? 1 : 0);
            } else {
                prezzo->Select(match, 0, 1);
            }
        }
        if (match)
            table.SetSelected(it.bookmark, 1);
    }
    // The chapters above every match (and the rows below a matching
    // chapter) join it, so that the tree stays connected.
    table.AnalizeSelect(3);
    // Collected after AnalizeSelect, so that the ids of the joined chapters and rows are in m_pass
    // too.
    VdbRecordsetForEach selected(table, 1);
    while (selected.next())
        m_pass.insert(selected.id);
}

int CArticoliGrid::OnTreeLoadFilter(Item_t *item)
{
    // Without a filter every item passes, whatever m_pass holds.
    return !m_filtered || (item && m_pass.contains(item->GetId())) ? 1 : 0;
}

int CArticoliGrid::OnTreeLoadFilterChild(Item_t *item)
{
    // The rows below a shown chapter pass the filter too: a filter that
    // showed every article of a matching top chapter would not filter.
    return OnTreeLoadFilter(item);
}

// --- cells ---

bool CArticoliGrid::FindPrezzo(long idArticolo, double &prezzo, QString &formato) const
{
    // Moves the shared price table to the article. An empty price text counts as no price, which
    // keeps a missing price apart from a price of 0; on false the two outputs are left as they
    // were.
    if (!m_pPrezzi || !m_pPrezzi->IsArticolo(idArticolo) || !m_pPrezzi->MoveArticolo(idArticolo))
        return false;
    if (m_pPrezzi->GetPrezzoText().isEmpty())
        return false;
    prezzo = m_pPrezzi->GetPrezzo();
    formato = m_pPrezzi->GetFormato();
    return true;
}

void CArticoliGrid::DataExchange(VGridData &data)
{
    // Only the price column is handled here; other columns, and an index outside the grid, go to
    // the base class, which serves the bound fields.
    if (data.GetCol() < 0 || data.GetCol() >= ColGetCount() || ColGet(data.GetCol()).id != ColPrezzo) {
        VGridDbTree<VElencoItem>::DataExchange(data);
        return;
    }
    // The price cannot be edited: both the question and an attempt to set it return without
    // touching the data.
    if (data.GetKind() == VGridData::kindCanEdit || data.IsSet())
        return;
    double prezzo = 0;
    QString formato;
    try {
        if (!FindPrezzo(RowGetId(data.GetRow()), prezzo, formato)) {
            data.SetNull();
            return;
        }
    } catch (const VException &) {
        data.SetNull();
        return;
    }
    // A plain get receives the bare number; other requests get it with the price's own format.
    if (data.IsGet()) {
        data.value = prezzo;
        return;
    }
    data.SetNumber(prezzo, formato);
}

// --- details ---

QString CArticoliGrid::BufferedText(VdbBookmark bm, const VdbColumn &column) const
{
    // Reads by bookmark from the buffered fields, so the table's current record does not move.
    QVariant v;
    return m_pTable && m_pTable->GetFieldBufferedValue(bm, m_pTable->SetFieldBuffered(column), v) ? v.toString()
                                                                                                  : QString();
}

QString CArticoliGrid::PlainOf(Item_t *item) const
{
    return item ? BufferedText(item->GetBookmark(), m_pTable->m_DescrizioneView) : QString();
}

QString CArticoliGrid::GetCapitoloPath(long idArticolo)
{
    if (!m_pElenco || !m_pTable)
        return {};
    QVariant v;
    const VdbBookmark bm = m_pTable->GetBookmark(idArticolo);
    if (!m_pTable->GetFieldBufferedValue(bm, m_pTable->SetFieldBuffered(m_pTable->m_IdCapitolo), v))
        return {};
    const long idCapitolo = v.toLongLong();
    VElencoCapitoliTable *capitoli = m_pElenco->GetCapitoliTable();
    if (idCapitolo == 0 || !capitoli)
        return {};
    QStringList texts;
    // Climbs from the article's chapter to the top and prepends each text, so the path reads from
    // the outermost chapter down. The chapter table must be moved and its text fetched before the
    // description is read.
    for (VdbBookmark c = capitoli->GetBookmark(idCapitolo); !c.IsNull(); c = capitoli->GetParent(c)) {
        capitoli->MoveBookmark(c);
        capitoli->GetText();
        texts.prepend(CPagesMarkup::Lines(CPagesMarkup::PlainText(capitoli->m_Descrizione.GetValue())));
    }
    return texts.join(QStringLiteral("<LineBreak/>"));
}

QString CArticoliGrid::GetArticoloDetails(long idArticolo)
{
    using namespace PagesTesti;
    QString codice;
    QString sigla;
    QByteArray descrizione;
    QString unita;
    if (!m_pElenco || !m_pElenco->LoadArticoloData(idArticolo, &codice, &sigla, &descrizione, &unita))
        return {};
    QString body;
    const QString path = GetCapitoloPath(idArticolo);
    // The path is already built as markup with its own line breaks, so it is not escaped, unlike
    // the code and unit.
    if (!path.isEmpty())
        body += CPagesMarkup::FirstBlock(Testo(LabelCapitolo), path) + QStringLiteral("<LineBreak/>");
    body += CPagesMarkup::FirstBlock(Testo(LabelCodice), CPagesMarkup::Escape(codice));
    const QString text = CPagesMarkup::PlainText(descrizione);
    if (!text.isEmpty())
        body += CPagesMarkup::Block(Testo(LabelDescrizione), CPagesMarkup::Lines(text));
    if (!unita.isEmpty())
        body += CPagesMarkup::Block(Testo(LabelUM), CPagesMarkup::Escape(unita));
    double prezzo = 0;
    QString formato;
    if (FindPrezzo(idArticolo, prezzo, formato)) {
        QString testo;
        VNumber(prezzo, formato, testo);
        if (!testo.isEmpty())
            body += CPagesMarkup::Block(Testo(LabelPrezzo), CPagesMarkup::Escape(testo));
    }
    return body;
}

int CArticoliGrid::OnSetRow(int row)
{
    const int result = VGridDbTree<VElencoItem>::OnSetRow(row);
    // Details follow only a row change that succeeded and landed on a record; a failure while
    // making them does not alter the result.
    if (!result || !RowIsValid(row) || !RowHasRecord(row) || !m_pElenco || !m_pSite)
        return result;
    try {
        m_pSite->ShowMarkupDetails(PagesTesti::Testo(PagesTesti::DettagliArticolo), GetArticoloDetails(RowGetId(row)));
    } catch (const VException &) {
        // The panel keeps what it showed.
    }
    return result;
}

// --- go to an article ---

int CArticoliGrid::SelectArticolo(const CQrzElemInfo::CQrzArtInfo &art)
{
    try {
        // Works within the list already open: an article of another archive gives 0 and opens
        // nothing.
        if (!m_pElenco || !m_pTable || m_pElenco->GetId() != art.idArchivio)
            return 0;
        Item_t *item = m_pTable->Get(long(art.idArticolo));
        if (!item)
            return 0;
        QList<Item_t *> chain;
        for (Item_t *i = item; i; i = i->GetParent())
            chain.prepend(i);
        int row = rowNone;
        // Goes from the top ancestor down, because a row below a closed chapter may not exist
        // until that chapter is expanded. For chapter A, subchapter B and the article, A and B are
        // expanded and the article is only located. An item the filter hides has no row and ends
        // the search with 0.
        for (Item_t *i : std::as_const(chain)) {
            row = TreeFindRow(i);
            if (row == rowNone)
                return 0;
            if (i != item && RowCanExpand(row))
                RowExpand(row, 1);
        }
        return MoveFocus(row, 0, 1, 1, 0) ? 1 : 0;
    } catch (const VException &) {
        return 0;
    }
}

// --- copy and drag ---

bool CArticoliGrid::GetArticoloRecord(Item_t *item, CQrzElemInfo::CQrzArtInfo &art) const
{
    if (!item || !m_pElenco)
        return false;
    const long id = item->GetId();
    double prezzo = 0;
    QString formato;
    // An article without an entry in the current price table gives no record. Unlike FindPrezzo,
    // an empty price text is accepted here.
    if (!m_pPrezzi || !m_pPrezzi->IsArticolo(id) || !m_pPrezzi->MoveArticolo(id))
        return false;
    prezzo = m_pPrezzi->GetPrezzo();
    formato = m_pPrezzi->GetFormato();
    art.Reset();
    art.bancaDati = m_nBancaDati;
    art.idArchivio = qint32(m_pElenco->GetId());
    art.idArticolo = qint32(id);
    art.prezzoTable = qint32(m_idPrezzi);
    art.tipologiaName = m_pElenco->GetTipologiaName(m_idPrezzi);
    art.codice = m_pTable->GetCode(item);
    QString texts = PlainOf(item);
    // Puts the ancestors' texts in front, outermost first, one per line, so the record carries the
    // full description without the tree.
    for (Item_t *p = item->GetParent(); p; p = p->GetParent())
        texts = PlainOf(p) + QStringLiteral("\r\n") + texts;
    art.descrizione = texts;
    art.unita = BufferedText(item->GetBookmark(), m_pTable->m_UnitaMisura);
    art.prezzo = prezzo;
    art.prezzoFormat = formato;
    return true;
}

void CArticoliGrid::OnRowDataSaveBegin(VGridDataObject &data)
{
    VGridCore::OnRowDataSaveBegin(data);
    // The article records take the place of the grid's own rows; plain
    // text goes along only when asked for by name.
    data.MarkOff(VGridDataObject::TextMime());
    // The archive writes into the byte array, so it is destroyed first. Both stay null unless the
    // article format is available and asked for, and the later steps take a null archive as
    // nothing to write.
    m_clipArchive.reset();
    m_clipBytes.reset();
    if (CPagesRecords::FormatArticoli() && data.IsRequested(GetClipboardMime())) {
        m_clipBytes = std::make_unique<QByteArray>();
        m_clipArchive = std::make_unique<VArchive>(m_clipBytes.get(), VArchive::store);
    }
}

void CArticoliGrid::OnRowDataSave(int row, VGridDataObject &data)
{
    VGridCore::OnRowDataSave(row, data);
    if (!m_clipArchive || !RowHasRecord(row))
        return;
    CQrzElemInfo::CQrzArtInfo art;
    // A row whose record cannot be built is left out, and the copy goes on with the next.
    if (GetArticoloRecord(RowGetItem(row), art))
        CPagesRecords::WriteArticolo(*m_clipArchive, art);
}

void CArticoliGrid::OnRowDataSaveEnd(VGridDataObject &data)
{
    if (m_clipArchive && !data.IsMarkedOff(GetClipboardMime())) {
        CPagesRecords::WriteEnd(*m_clipArchive);
        // The flush brings what the archive still holds into m_clipBytes; it must come after the
        // end mark and before the bytes are handed over, or the data would be cut short.
        m_clipArchive->Flush();
        data.SetData(GetClipboardMime(), *m_clipBytes);
    }
    m_clipArchive.reset();
    m_clipBytes.reset();
    VGridCore::OnRowDataSaveEnd(data);
}

int CArticoliGrid::RowHasData(VGridDataObject &)
{
    // Nothing is dropped into a price list from the assign-data dialog.
    return 0;
}
