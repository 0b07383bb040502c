/*
 * Shows the articles of the selected record and writes changes straight back to it. A cell, menu
 * or detail request first fetches a fresh copy of the record through GetRecord, and row n stands
 * for entry n - 1 of its article list. DataExchange sends the five expression columns to their
 * CSelectedArtsQuantitaColumn handlers and fills the others in StaticCell. Edits, removals and
 * drops change the copy, hand it to the site with SetSelectedElemInfo and then refresh the rows,
 * cells or title that depend on it. Copying out runs through the save begin, row and end hooks,
 * which share one archive.
 */
#include "CSelectedArtsGrid.h"
#include "CArticoliSelsPage.h"
#include "CAssignDataSite.h"
#include "CPagesMarkup.h"
#include "CPagesRecords.h"
#include "PagesTesti_p.h"

#include "CQrzArtAssignedParamsMap.h"

#include "VArchiviNames.h"
#include "VArchive.h"
#include "VGridDataObject.h"
#include "VNumber.h"
#include "VPrompt.h"

#include <algorithm>

namespace {

// These ids must agree with the entries marked as expressions in the constructor's table: an id
// listed here gets a handler, and one left out would be treated as a read-only text by
// DataExchange.
const int kExpressionIds[] = {CSelectedArtsGrid::ColPartiUguali, CSelectedArtsGrid::ColLunghezza,
                              CSelectedArtsGrid::ColLarghezza, CSelectedArtsGrid::ColAltezza,
                              CSelectedArtsGrid::ColQuantita};

// asprintf writes a point as decimal mark whatever the locale, so 2.5 gives a tab and then
// [~2.500].
QString paramValue(double value)
{
    return QString::asprintf("\t[~%.3f]", value);
}

// Whether one of the rows names the parameter in one of its expressions.
bool namedBy(const QList<CQrzElemInfo::CQrzArtInfo> &rows, const QString &name)
{
    // The name is looked for as plain, case-sensitive text in the five expressions; nothing is
    // parsed.
    return std::any_of(rows.cbegin(), rows.cend(), [&](const CQrzElemInfo::CQrzArtInfo &a) {
        return a.partiUguali.contains(name) || a.lunghezza.contains(name) || a.larghezza.contains(name)
               || a.altezza.contains(name) || a.formula.contains(name);
    });
}

} // namespace

CSelectedArtsGrid::CSelectedArtsGrid(CAssignDataSite *site)
    : m_pSite(site)
{
    using namespace PagesTesti;
    // The table's order is the order in which the columns are added, while the ids stay fixed;
    // code that needs a column position therefore asks ColFind for it.
    struct Col {
        int id;
        int text;
        int width;
        bool expression;
    };
    const Col cols[] = {{ColCodice, Codice, 60, false},       {ColDescrizione, Descrizione, 142, false},
                        {ColUM, UM, 60, false},               {ColPartiUguali, PartiUguali, 120, true},
                        {ColLunghezza, Lunghezza, 120, true}, {ColLarghezza, Larghezza, 120, true},
                        {ColAltezza, Altezza, 120, true},     {ColQuantita, Quantita, 120, true},
                        {ColPrezzo, Prezzo, 120, false},      {ColImporto, Importo, 120, false},
                        {ColTipologia, Tipologia, 120, false}};
    for (const Col &c : cols) {
        // The description takes the room the others leave.
        const int col = ColAdd(c.id, Testo(c.text), c.width,
                               VGridColumn::flagAutoSize | (c.expression ? 0 : VGridColumn::flagReadOnly)
                                   | (c.id == ColDescrizione ? VGridColumn::flagStretch : 0));
        // The expression columns count as numbers too, since their cells display the evaluated
        // value although the editor holds text.
        if (c.expression || c.id == ColPrezzo || c.id == ColImporto)
            ColSetKind(col, VGridColumn::kindNumber);
    }
    // The vector is filled here and not changed by the other methods, so the pointers that
    // ColumnOf hands out into it stay valid.
    for (const int id : kExpressionIds)
        m_columns.emplace_back(this, id);
    // The rows are this grid's records: they go to the clipboard and drags.
    RowSetAttrib(attrData);
    RowSetDefaultAttrib(attrData);
}

CSelectedArtsGrid::~CSelectedArtsGrid() = default;

QString CSelectedArtsGrid::ImportoFormat()
{
    return QStringLiteral("€* #.##0,00;[Rosso]-€* #.##0,00");
}

QStringList CSelectedArtsGrid::DimensionKeywords()
{
    // Italian and English names stand in one list, because parameter names may come in either
    // language. Area and Volume are spelled alike in both and appear once.
    return QStringLiteral("Lunghezza;Larghezza;Altezza;Spessore;Area;Volume;Perimetro;Length;Width;Height;Thickness;"
                          "Perimeter")
        .split(QLatin1Char(';'));
}

QString CSelectedArtsGrid::MimeArticoli()
{
    return VGridDataObject::MimeOf(CPagesRecords::FormatArticoliName());
}

QString CSelectedArtsGrid::MimeGrid()
{
    return VGridDataObject::MimeOf(QStringLiteral("VarnelCorpLumoServerGrid"));
}

// A true result also proves that m_pSite is set, and callers such as RowRemove and LoadArticles
// rely on that when they use the site without testing it. The kind is zeroed first, so it has a
// defined value even without a site.
bool CSelectedArtsGrid::GetRecord(CQrzElemInfo &record, int &kind) const
{
    kind = 0;
    return m_pSite && m_pSite->GetAssignTarget(record, kind);
}

// Null means that the column has no expression, which is how DataExchange recognises the cells for
// StaticCell.
CSelectedArtsQuantitaColumn *CSelectedArtsGrid::ColumnOf(int id)
{
    for (CSelectedArtsQuantitaColumn &c : m_columns)
        if (c.GetId() == id)
            return &c;
    return nullptr;
}

// --- rows and state ---

void CSelectedArtsGrid::UpdateRowsState()
{
    // Rights and range are cleared before the record is asked for, so that without an assignable
    // record the grid is left with no rows and no editing rights.
    RowResetDefaultAttrib(15);
    RowResetAttrib(15);
    RowSetRange(0, -1);
    CQrzElemInfo record;
    int kind = 0;
    const bool ok = GetRecord(record, kind);
    if (ok) {
        // Rows come by drop and paste, never typed on an append row.
        RowSetAttrib(attrEdit | attrRemove | attrMove);
        RowSetDefaultAttrib(attrEdit | attrRemove | attrMove);
        // Rows count from 1: three articles give the range 1 to 3, and an empty list gives 1 to 0,
        // which holds no row.
        RowSetRange(1, int(record.artInfos.size()));
    }
    const int col = ColFind(ColImporto);
    if (col >= 0) {
        // Amounts are shown for elements alone, as a type's expressions are checked but not
        // evaluated. The title needs the total and is rebuilt under the same condition.
        ColSetHidden(col, !ok || kind != CAssignDataSite::KindElemento || m_bHideImporto);
        if (ok && kind == CAssignDataSite::KindElemento)
            UpdateImportoTitle();
    }
}

double CSelectedArtsGrid::ImportoTotale(const CQrzElemInfo &record) const
{
    // Uses the quantities stored in the record and evaluates nothing: prices 10 and 5 with
    // quantities 2 and 3 give 20 + 15 = 35.
    double sum = 0;
    for (const CQrzElemInfo::CQrzArtInfo &art : record.artInfos)
        sum += art.prezzo * art.quantita;
    return sum;
}

void CSelectedArtsGrid::UpdateImportoTitle()
{
    // The record is read from the site again, so a changed one must have been stored there before
    // this is called.
    CQrzElemInfo record;
    int kind = 0;
    if (!GetRecord(record, kind))
        return;
    ColSetTitle(ColFind(ColImporto), PagesTesti::Testo(PagesTesti::ImportoTitolo) + VNumber(ImportoTotale(record), ImportoFormat()));
}

void CSelectedArtsGrid::StoreRecord(const CQrzElemInfo &record, int row)
{
    if (!m_pSite)
        return;
    // The record is stored before the redraws because the redrawn cells fetch it from the site
    // again. Quantity and amount are both redrawn, since the amount is price times quantity.
    m_pSite->SetSelectedElemInfo(record);
    CellRedraw(row, ColFind(ColQuantita));
    CellRedraw(row, ColFind(ColImporto));
    UpdateImportoTitle();
}

void CSelectedArtsGrid::StoreEditedRow(const CQrzElemInfo &record, int index, int row)
{
    if (!m_pSite)
        return;
    m_pSite->SetSelectedElemInfo(record);
    // The edited article is also passed to the map of assigned parameters, the one GetParamMenu
    // asks which parameters to list first. The site may have no such map.
    if (CQrzArtAssignedParamsMap *params = m_pSite->GetAssignedParams())
        params->UpdateArtParams(record, record.artInfos.at(index));
    CellRedraw(row, ColFind(ColQuantita));
    CellRedraw(row, ColFind(ColImporto));
    UpdateImportoTitle();
}

// --- cells ---

void CSelectedArtsGrid::StaticCell(VGridData &data, const CQrzElemInfo::CQrzArtInfo &art, int id) const
{
    // Requests to edit or store are left unanswered here, as these columns show data that came
    // with the article.
    if (data.GetKind() == VGridData::kindCanEdit || data.IsSet())
        return;
    switch (id) {
    case ColCodice: data.text = art.codice; break;
    case ColDescrizione: {
        // A dropped article's text comes after its chapters' lines: the cell
        // shows the article's own, the tooltip the whole path.
        const QString &descrizione = art.descrizione.toString();
        // In "Opere\r\nIntonaco" the last line end is found at 5, so the cell shows the text from
        // position 7, "Intonaco". Without a line end the result is -1 and the whole text is shown.
        const qsizetype own = descrizione.lastIndexOf(QLatin1String("\r\n"));
        data.text = data.GetKind() == VGridData::kindDisplay && own >= 0 ? descrizione.mid(own + 2) : descrizione;
        break;
    }
    case ColUM: data.text = art.unita; break;
    case ColTipologia: data.text = art.tipologiaName; break;
    case ColPrezzo: data.SetNumber(art.prezzo, art.prezzoFormat); break;
    // The amount is not kept in the record but worked out whenever the cell is asked for, so it
    // follows the stored quantity.
    case ColImporto: data.SetNumber(art.prezzo * art.quantita, ImportoFormat()); break;
    default: break;
    }
    if (data.IsGet())
        data.value = data.text;
}

void CSelectedArtsGrid::DataExchange(VGridData &data)
{
    CQrzElemInfo record;
    int kind = 0;
    // Row 1 is entry 0. A row above the first or past the end of the list leaves the request as it
    // came.
    const int index = data.GetRow() - 1;
    if (!GetRecord(record, kind) || index < 0 || index >= record.artInfos.size())
        return;
    // Column ids start at 1, so 0 for a position outside the columns matches no handler and falls
    // through StaticCell without text.
    const int id = data.GetCol() >= 0 && data.GetCol() < ColGetCount() ? ColGet(data.GetCol()).id : 0;
    CSelectedArtsQuantitaColumn *column = ColumnOf(id);
    if (!column) {
        StaticCell(data, record.artInfos.at(index), id);
        return;
    }
    // The handlers work on this local copy of the record; what they change in it lasts only if
    // they hand it back through StoreRecord or StoreEditedRow.
    if (IsTipoView(kind))
        column->DataExchangeTipo(data, record, index);
    else
        column->DataExchange(data, record, index);
}

// --- the parameter menu ---

QList<CSelectedArtsGrid::ParamMenuItem> CSelectedArtsGrid::GetParamMenu(int row) const
{
    CQrzElemInfo record;
    int kind = 0;
    if (!GetRecord(record, kind) || row < 1 || row > record.artInfos.size())
        return {};
    const CQrzElemInfo::CQrzArtInfo &art = record.artInfos.at(row - 1);
    const CQrzArtAssignedParamsMap *assigned = m_pSite->GetAssignedParams();
    const QStringList keywords = DimensionKeywords();
    QList<ParamMenuItem> first;
    QList<ParamMenuItem> others;
    for (int i = 0; i < record.params.size(); ++i) {
        const CQrzElemInfo::CQrzParamInfo &p = record.params.at(i);
        // A keyword anywhere in the name is enough: "Lunghezza totale" is marked as a dimension
        // because it contains "Lunghezza". The mark changes the entry's text but not its place in
        // the menu.
        const bool dimension = std::any_of(keywords.cbegin(), keywords.cend(),
                                           [&](const QString &k) { return p.name.contains(k); });
        ParamMenuItem item;
        // The id is the parameter's position plus one, which keeps 0 free for the separator and
        // does not depend on the group the entry ends up in.
        item.id = i + 1;
        item.name = p.name;
        item.text = (dimension ? QStringLiteral("' ") : QStringLiteral("  ")) + p.name + paramValue(p.value);
        const bool recorded =
            assigned && assigned->IsParamAssigned(art.bancaDati, art.idArchivio, art.idArticolo, p.name);
        (recorded ? first : others).append(item);
    }
    // A default item has id 0 and so serves as separator; it is left out when no parameter is
    // recorded for this article.
    if (!first.isEmpty())
        first.append(ParamMenuItem());
    return first + others;
}

// --- details ---

QStringList CSelectedArtsGrid::GetRowDetails(int row)
{
    using namespace PagesTesti;
    CQrzElemInfo record;
    int kind = 0;
    if (!GetRecord(record, kind) || row < 1 || row > record.artInfos.size())
        return {};
    const bool elemento = kind == CAssignDataSite::KindElemento;
    // Stays null when the record has no type key or the site does not know the key, so the uses
    // below test it first.
    const CQrzElemInfo *tipo = nullptr;
    if (!record.typeKey.isEmpty()) {
        auto it = m_pSite->GetTipi().constFind(record.typeKey);
        if (it != m_pSite->GetTipi().constEnd())
            tipo = &it.value();
    }
    // Blocks with an empty value are skipped, so the details show no label without a text behind
    // it.
    auto add = [](QString &body, int label, const QString &value) {
        if (!value.isEmpty())
            body += CPagesMarkup::Block(Testo(label), CPagesMarkup::Lines(value));
    };
    QString first;
    if (elemento) {
        add(first, LabelFaseCostruzione, m_pSite->GetFaseName(record.creationPhaseId));
        add(first, LabelFaseDemolizione, m_pSite->GetFaseName(record.demolitionPhaseId));
        add(first, LabelLivello, m_pSite->GetLivelloName(record.levelId));
    }
    add(first, LabelCategoria, record.GetRevitCatText());
    add(first, LabelFamiglia, record.family);
    if (tipo)
        add(first, LabelTipo, tipo->name);
    add(first, elemento ? LabelElemento : LabelTipo, record.name);

    const CQrzElemInfo::CQrzArtInfo &art = record.artInfos.at(row - 1);
    QString second;
    // An article with archive id 0 gets no bank name or price-list path. With an id, the path
    // still needs an open database and is left out when the site returns none.
    if (art.idArchivio != 0) {
        second += QStringLiteral("<LineBreak/><Bold>") + CPagesMarkup::Escape(m_pSite->GetBancaDatiName(art.bancaDati))
                  + QStringLiteral("</Bold>");
        if (VdbDatabase *database = m_pSite->GetBancaDatiDatabase(art.bancaDati)) {
            const QString path = VArchiviShownPath(VArchiviPathName(database, art.idArchivio, 0));
            if (!path.isEmpty())
                second += QStringLiteral("<LineBreak/>") + CPagesMarkup::Block(Testo(LabelPrezzario), CPagesMarkup::Escape(path));
        }
    }
    second += CPagesMarkup::Block(Testo(LabelCodice), CPagesMarkup::Escape(art.codice));
    add(second, LabelDescrizione, art.descrizione);
    add(second, LabelUM, art.unita);
    if (art.prezzo != 0) {
        add(second, LabelPrezzo, VNumber(art.prezzo, art.prezzoFormat));
        add(second, LabelTipologia, art.tipologiaName);
    }

    QStringList bodies{first, second};
    if (!record.params.isEmpty()) {
        QString third = QStringLiteral("<LineBreak/><Bold>") + Testo(LabelParametri) + QStringLiteral("</Bold>");
        // A type's articles count for an element only if it inherits them and the type was found.
        const bool inherits = elemento && record.inheritArt && tipo;
        for (const CQrzElemInfo::CQrzParamInfo &p : record.params) {
            const QString name = CPagesMarkup::Escape(p.name);
            const QString value = CPagesMarkup::Escape(paramValue(p.value));
            QString colour;
            // The record's own rows are tested first: a parameter named both there and in the
            // type's rows gets the first colour, and the second marks those named by inherited
            // rows alone.
            if (namedBy(record.artInfos, p.name))
                colour = QStringLiteral("#ff6666");
            else if (inherits && namedBy(tipo->artInfos, p.name))
                colour = QStringLiteral("#9999ff");
            if (colour.isEmpty()) {
                third += QStringLiteral("<LineBreak/>") + name + QStringLiteral(": <Italic>") + value + QStringLiteral("</Italic>");
            } else {
                const QString run = QStringLiteral("<Run Background='") + colour + QStringLiteral("'>");
                third += QStringLiteral("<LineBreak/>") + run + name + QStringLiteral(": </Run><Italic>") + run + value
                         + QStringLiteral("</Run></Italic>");
            }
        }
        bodies << third;
    }
    return bodies;
}

int CSelectedArtsGrid::OnSetRow(int row)
{
    const int result = VGridCore::OnSetRow(row);
    if (!RowIsValid(row) || !m_pSite)
        return result;
    // Errors while the details are gathered are reported here and go no further, so the row change
    // already made by the base class still returns its result.
    try {
        const QStringList bodies = GetRowDetails(row);
        if (bodies.isEmpty())
            return result;
        m_pSite->ShowMarkupDetails(PagesTesti::Testo(PagesTesti::DettagliRiferimento), bodies);
        if (m_pPage)
            m_pPage->EnableShowInBD(true);
    } catch (const VException &e) {
        e.ReportError();
    }
    return result;
}

// --- removal ---

int CSelectedArtsGrid::RowRemove(int first, int count, int redraw)
{
    CQrzElemInfo record;
    int kind = 0;
    if (!GetRecord(record, kind))
        return 0;
    // Removal runs from the last row to the first so that the remaining indexes do not shift. With
    // first 2 and count 2, k = 2 removes index 2 (row 3) and k = 1 removes index 1 (row 2).
    for (int k = count; k >= 1; --k) {
        const int index = first + k - 2;
        if (index >= 0 && index < record.artInfos.size())
            record.artInfos.removeAt(index);
    }
    // The shortened record is stored before the base class removes its rows, so cells drawn from
    // then on already read the new list.
    m_pSite->SetSelectedElemInfo(record);
    const int removed = VGridCore::RowRemove(first, count, redraw);
    UpdateImportoTitle();
    return removed;
}

void CSelectedArtsGrid::OnRowTrackMenuLoad(QList<int> &commands, int row)
{
    VGridCore::OnRowTrackMenuLoad(commands, row);
    // Insertion is taken out of the menu because an empty row would have no article entry behind
    // it.
    commands.removeAll(cmdRowInsert);
}

// --- clipboard and drag ---

void CSelectedArtsGrid::OnRowDataSaveBegin(VGridDataObject &data)
{
    VGridCore::OnRowDataSaveBegin(data);
    // A former copy's leftovers are dropped first, the archive before the bytes it writes into.
    // The pair is then made only when the format is registered and asked for; the two later hooks
    // take a null archive as "nothing to write".
    m_clipArchive.reset();
    m_clipBytes.reset();
    if (CPagesRecords::FormatGrid() && data.IsRequested(MimeGrid())) {
        m_clipBytes = std::make_unique<QByteArray>();
        m_clipArchive = std::make_unique<VArchive>(m_clipBytes.get(), VArchive::store);
    }
}

void CSelectedArtsGrid::OnRowDataSave(int row, VGridDataObject &data)
{
    VGridCore::OnRowDataSave(row, data);
    CQrzElemInfo record;
    int kind = 0;
    if (!m_clipArchive || row < 1 || !GetRecord(record, kind) || row > record.artInfos.size())
        return;
    // Writes one record per saved row; the end marker must wait for OnRowDataSaveEnd.
    CPagesRecords::WriteRiga(*m_clipArchive, record.artInfos.at(row - 1));
}

void CSelectedArtsGrid::OnRowDataSaveEnd(VGridDataObject &data)
{
    if (m_clipArchive && !data.IsMarkedOff(MimeGrid())) {
        // The order matters: the end marker closes the stream, Flush moves what the archive still
        // buffers into the bytes, and only then are they handed to the data object.
        CPagesRecords::WriteEnd(*m_clipArchive);
        m_clipArchive->Flush();
        data.SetData(MimeGrid(), *m_clipBytes);
    }
    m_clipArchive.reset();
    m_clipBytes.reset();
    VGridCore::OnRowDataSaveEnd(data);
}

int CSelectedArtsGrid::RowHasData(VGridDataObject &data)
{
    // A format that could not be registered has id 0 and is not offered as insertable.
    if (CPagesRecords::FormatArticoli())
        data.SetInsertDataAvailable(MimeArticoli(), 1, 1);
    if (CPagesRecords::FormatGrid())
        data.SetInsertDataAvailable(MimeGrid(), 1, 1);
    return VGridCore::RowHasData(data);
}

int CSelectedArtsGrid::RowDataLoad(VGridDataObject &data)
{
    if (!data.HasFormat(MimeArticoli()) && !data.HasFormat(MimeGrid()))
        return VGridCore::RowDataLoad(data);
    const int effect = data.AskDropEffect();
    // Copy inserts the articles as new rows and move replaces existing ones; another answer ends
    // the drop with nothing loaded.
    const int mode = effect == VGridDataObject::effectCopy ? DropInsert
                     : effect == VGridDataObject::effectMove ? DropReplace
                                                              : DropNone;
    if (mode == DropNone)
        return 0;
    return LoadArticles(data, mode) >= 0 ? effect : 0;
}

int CSelectedArtsGrid::LoadArticles(VGridDataObject &data, int mode)
{
    CQrzElemInfo record;
    int kind = 0;
    if (mode == DropNone)
        return 0;
    if (!GetRecord(record, kind)) {
        // Dropped on a group, the articles would go nowhere: the user is told.
        CAssignDataSite::SayNoAssignTarget();
        return 0;
    }
    // When the data holds both formats, the price-list one is read.
    const bool articoli = data.HasFormat(MimeArticoli());
    QList<CQrzElemInfo::CQrzArtInfo> rows;
    // The whole stream is read before the record is touched, so a damaged one leaves the articles
    // as they were.
    try {
        QByteArray bytes = data.GetData(articoli ? MimeArticoli() : MimeGrid());
        VArchive ar(&bytes, VArchive::load);
        rows = articoli ? CPagesRecords::ReadArticoli(ar) : CPagesRecords::ReadRighe(ar);
    } catch (const VException &) {
        UpdateRowsState();
        VPrompt::Current().MessageBox(PagesTesti::Testo(PagesTesti::ErroreDeserializzando), VPrompt::MB_OK);
        return -1;
    }
    // The drop's target row comes first, then the focused row, and failing both the place after
    // the last row.
    int target = data.GetTargetRow() > 0 ? data.GetTargetRow() : (GetFocusRow() != rowNone ? GetFocusRow() : RowGetCount() + 1);
    int index = target - 1;
    for (CQrzElemInfo::CQrzArtInfo &art : rows) {
        // Replacing goes on as long as rows are left, and the remaining articles are inserted.
        // With three rows, target 3 and two articles, the first replaces index 2 and the second is
        // added at index 3.
        if (mode == DropReplace && index >= 0 && index < record.artInfos.size()) {
            // A price-list article brings no expressions, so it takes over those of the row it
            // replaces, with their quantity format. A row from another such grid replaces them
            // with its own.
            if (articoli) {
                const CQrzElemInfo::CQrzArtInfo &old = record.artInfos.at(index);
                art.partiUguali = old.partiUguali;
                art.lunghezza = old.lunghezza;
                art.larghezza = old.larghezza;
                art.altezza = old.altezza;
                art.formula = old.formula;
                art.qtaFormat = old.qtaFormat;
            }
            record.artInfos[index] = art;
        } else {
            // The index is held between 0 and the list's size, so a target far below the last row
            // appends.
            record.artInfos.insert(std::clamp(index, 0, int(record.artInfos.size())), art);
        }
        ++index;
    }
    // The record is stored once, after the last article, and the row range is then rebuilt from
    // it.
    m_pSite->SetSelectedElemInfo(record);
    UpdateRowsState();
    return int(rows.size());
}

void CSelectedArtsGrid::OnRowSelect()
{
    VGridCore::OnRowSelect();
    if (!m_pPage)
        return;
    CQrzElemInfo record;
    int kind = 0;
    // Adding to the filtered elements needs both a selected row and an element as target; for a
    // type it stays disabled.
    const bool element = GetRecord(record, kind) && kind == CAssignDataSite::KindElemento;
    m_pPage->EnableAddToFiltered(!GetSelection().isEmpty() && element);
}
