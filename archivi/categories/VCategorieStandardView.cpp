/*
 * Shows the categories of one subdivision as a tree grid for one archive, with a pertinence tick,
 * an amount and columns for the attributes. Requery opens the category and pertinence tables,
 * builds the attribute columns and then loads the rows; as a pertinent row loads, its attribute
 * values come from a batch read shared with its neighbours. Two sinks bring changes made
 * elsewhere, and both drop that batch first. The current category is passed on through m_site,
 * unless m_bSiteQuiet holds it back during a reload. Pasting copies rows by id from their source
 * database inside one transaction.
 */
#include "VCategorieStandardView.h"
#include "VCommand.h"
#include "VCategorieStandardAttributiTable.h"
#include "VCategorieStandardAttributiView.h"
#include "VCategorieStandardAttributiValueTable.h"
#include "VCategorieStandardFrames.h"
#include "VCategorieStandardViewAttributiCalcolateColumn.h"
#include "VCategorieStandardViewAttributiValueColumn.h"

#include "VArchivi.h"
#include "VArchiviFormat.h"
#include "VArchiviResource.h"

#include "VGridColumn.h"
#include "VGridData.h"
#include "VGridDataObject.h"
#include "VGridDbListBase.h"

#include "VArchive.h"
#include "VdbDatabase.h"
#include "VEditorChange.h"
#include "VdbTransaction.h"
#include "VException.h"
#include "VPrompt.h"

#include <QScopedValueRollback>
#include <QObject>
#include <QSet>

namespace {

constexpr int kTxtPertinente = 8026;
constexpr int kTxtCodice = 15354;
constexpr int kTxtDescrizione = 15355;
constexpr int kTxtImporto = 15356;
constexpr int kMsgUntick = 15360;
constexpr int kMsgUntickRefused = 15361;
constexpr int kTxtCalcolata = 15365;
constexpr int kTxtCopyRefused = 16182;
constexpr int kMsgCopyCodeUsed = 16184;
// Load flags of the rows: edit, remove, add, move and row data.
constexpr unsigned kLoadAttributes = VGridCore::attrEdit | VGridCore::attrRemove | VGridCore::attrAdd
    | VGridCore::attrMove | VGridCore::attrData;

QString catViewText(int id)
{
    return VArchiviResource().LoadString(id);
}

int catTitleId(unsigned char n)
{
    // The titles lie in two runs of resource ids: n = 9 gives 8019, n = 10 gives 9003 and n = 19
    // gives 9012.
    return n < 10 ? 8010 + n : 9003 + (n - 10);
}

// "code - description unit" of an attribute column.
QString catAttributeTitle(const QString &code, const QString &text, const QString &unit)
{
    // The dash appears only between two non-empty parts: H, Height and m give "H - Height m",
    // while an empty code gives "Height m".
    QString title = code;
    if (!code.isEmpty() && !text.isEmpty())
        title += QStringLiteral(" - ");
    title += text;
    if (!unit.isEmpty())
        title += QLatin1Char(' ') + unit;
    return title;
}

} // namespace

VCategorieStandardView::VCategorieStandardView(unsigned char n)
    : m_nSuddivisione(n), m_colDescrizione(nullptr, nullptr), m_colPertinente(nullptr, VGridColumn::kindBool),
      m_colImporto(nullptr, VGridColumn::kindNumber)
{
    m_title = n < VCategorieStandardTable::s_nSuddivisioni ? catViewText(catTitleId(n)) : QString();
    VCategorieStandardTable::s_Sink.SinkAddClient(this);
    VCategorieStandardTable::s_SinkPertinenza.SinkAddClient(this);
}

VCategorieStandardView::~VCategorieStandardView()
{
    VCategorieStandardTable::s_Sink.SinkRemoveClient(this);
    VCategorieStandardTable::s_SinkPertinenza.SinkRemoveClient(this);
    // With 0 the column objects are only freed; the grid is going away itself and need not be told
    // of each one.
    RemoveColAttribute(0);
}

VDockingPaneFrameInfo *VCategorieStandardView::GetFrameInfo(unsigned char n)
{
    return VCategorieStandardFrames::GetFrameInfo(n);
}

VCategorieStandardView *VCategorieStandardView::GetView(VArchivi *archive, unsigned char n)
{
    return VCategorieStandardFrames::GetView(archive, n);
}

QString VCategorieStandardView::GetFilterTitle(int index)
{
    return catViewText(15357 + index);
}

QString VCategorieStandardView::GetPaneCaption() const
{
    // A title such as "Zones", a tab and more text gives "Zones". A title that begins with the tab
    // is returned whole, because the test is for a position above 0.
    const qsizetype tab = m_title.indexOf(QLatin1Char('\t'));
    return tab > 0 ? m_title.left(tab) : m_title;
}

void VCategorieStandardView::Create(VArchivi *archive)
{
    m_pArchivi = archive;
    const VResourceLanguage &res = VArchiviResource();
    // The tick and the amount have no column of m_table behind them, so they are added without a
    // binding and DataExchange supplies their content.
    ColAdd(ColPertinente, res.LoadString(kTxtPertinente), 40, 0);
    ColSetKind(ColFind(ColPertinente), VGridColumn::kindBool);
    m_colCodice.Bind(&m_table.m_Codice);
    ColDbAdd(ColCodice, &m_colCodice, res.LoadString(kTxtCodice), 80, 0);
    m_colDescrizione.Bind(&m_table.m_Text, &m_table.m_ViewText);
    ColDbAdd(ColDescrizione, &m_colDescrizione, res.LoadString(kTxtDescrizione), 285, 0);
    ColAdd(ColImporto, res.LoadString(kTxtImporto), 100, VGridColumn::flagReadOnly);
    ColSetKind(ColFind(ColImporto), VGridColumn::kindNumber);
    SetTreeColId(ColDescrizione);
    // The number keeps the layout and the clipboard name of each subdivision apart, for example
    // CategorieStandard4.
    const QString name = QStringLiteral("CategorieStandard%1").arg(m_nSuddivisione);
    SetClipboardName(name);
    SetLayoutName(name);
    VdbDatabase *db = archive ? archive->GetDatabase() : nullptr;
    m_table.SetDatabase(db);
    m_pertinenti.SetDatabase(db);
    RecordUse(1);
}

bool VCategorieStandardView::CanCommand() const
{
    return m_pArchivi && !m_pArchivi->IsReadOnly();
}

void VCategorieStandardView::Requery()
{
    const int row = GetFocusRow();
    const int col = GetFocusCol();
    // The id is remembered along with the row number, because after the reload the same category
    // may stand on another row.
    const long id = RowGetId(row);
    // The focus leaves and the rows are dropped while the tables are still open; only then are the
    // tables closed and opened again. If opening fails, the error is shown and the grid stays
    // empty.
    MoveFocus(rowNone, -1);
    TreeLoad(nullptr, 0);
    ForgetValori();
    m_table.Close();
    m_pertinenti.Close();
    if (!m_pArchivi || !m_table.GetDatabase())
        return;
    try {
        m_table.Open(m_nSuddivisione);
        m_pertinenti.Open(m_pArchivi->GetId(), m_nSuddivisione);
    } catch (const VException &e) {
        e.ReportError();
        return;
    }
    LoadColAttribute();
    LoadRows();
    RestoreFocus(row, col, id);
}

void VCategorieStandardView::RestoreFocus(int row, int col, long id)
{
    // The id wins over the row number. The old number serves only when the id is 0 or its row is
    // no longer shown, and then only if the grid still has that many rows.
    const int again = id ? RowFind(m_table.GetBookmark(id)) : rowNone;
    if (again != rowNone)
        MoveFocus(again, col < 0 ? 0 : col);
    else if (row != rowNone && row <= RowGetTotal())
        MoveFocus(row, col < 0 ? 0 : col);
}

void VCategorieStandardView::LoadRows()
{
    // The set of passing rows must be ready before TreeLoad, since the filter callbacks consult it
    // for the rows being loaded.
    BuildPass();
    const bool writable = m_pArchivi && !m_pArchivi->IsReadOnly() && m_pArchivi->IsPermission(1, s_nComponent);
    TreeLoad(&m_table, writable ? kLoadAttributes : unsigned(VGridCore::attrData));
}

void VCategorieStandardView::ReloadColAttribute()
{
    // The current category stays current, and the attribute pane stays on
    // it undisturbed: it hears of the current row only when that changed.
    const int row = GetFocusRow();
    const int col = GetFocusCol();
    const long id = RowGetId(row);
    {
        const QScopedValueRollback<bool> quiet(m_bSiteQuiet, true);
        MoveFocus(rowNone, -1);
        TreeLoad(nullptr, 0);
        ForgetValori();
        LoadColAttribute();
        LoadRows();
        // Its column may be gone with the attribute's.
        RestoreFocus(row, col < ColGetCount() ? col : 0, id);
    }
    // Checked once the quiet scope has ended, so that a changed category can be announced. If the
    // same id is current again, the pane hears nothing and keeps its state.
    if (RowGetId(GetFocusRow()) != id)
        OnSetRow(GetFocusRow());
}

void VCategorieStandardView::ReloadCategoria(long idCategoria)
{
    if (!idCategoria || !m_table.IsOpen())
        return;
    // Its values are read afresh, not from a read made before they changed.
    m_valoriPending.remove(idCategoria);
    const VdbBookmark bm = m_table.GetBookmark(idCategoria);
    const int row = bm.IsNull() ? rowNone : RowFind(bm);
    // A row whose record is not loaded needs no reload: its pending mark is already gone, so it
    // will read fresh values when it does load.
    if (row >= 1 && row <= RowGetCount() && RowHasRecord(row))
        RowReload(row, true);
}

void VCategorieStandardView::RemoveColAttribute(int removeFromGrid)
{
    // A column with an id stands in the grid and leaves through ColRemove. One with id 0 was added
    // hidden, so the grid has no position to remove and is only told that the column is gone.
    auto remove = [&](VGridDbColumn *column, int id) {
        if (!removeFromGrid)
            return;
        if (id) {
            const int col = ColFind(id);
            if (col >= 0)
                ColRemove(col, 0);
        } else {
            OnColumnGone(column, true);
        }
    };
    for (auto &c : m_valueCols)
        remove(c.get(), c->GetId());
    for (auto &c : m_calcCols)
        remove(c.get(), c->GetId());
    // Each calculated column was built on a pointer to its value column, so the calculated ones
    // are destroyed first.
    m_calcCols.clear();
    m_valueCols.clear();
}

void VCategorieStandardView::LoadColAttribute()
{
    RemoveColAttribute(1);
    if (!m_table.GetDatabase())
        return;
    // Attribute columns are numbered from ColAttributi upwards, which is how OnEditCell tells them
    // from the fixed ones. Since the numbers are handed out anew at each load, they do not
    // identify an attribute from one load to the next.
    int next = ColAttributi;
    VCategorieStandardAttributiTable attributes(m_table.GetDatabase());
    attributes.Open(m_nSuddivisione);
    const QString suffix = catViewText(kTxtCalcolata);
    for (VdbBookmark bm = attributes.GetFirst(); !bm.IsNull(); bm = attributes.GetNext(bm)) {
        attributes.MoveBookmark(bm);
        // 0 shows nothing, 1 the value, 2 the calculated result and 3 both. Three attributes with
        // 1, 2 and 3 therefore take the ids ColAttributi for a value, +1 for a result, +2 for a
        // value and +3 for a result.
        const int vis = attributes.m_VisCatStd.GetValue();
        if (vis == 0)
            continue;
        VCategorieStandardAttributiTable::DataExtra extra;
        attributes.GetDataExtra(extra);
        const QString code = attributes.m_Codice.GetValue();
        const QString text = attributes.m_ViewText.GetValue();
        auto value = std::make_unique<VCategorieStandardViewAttributiValueColumn>(
            attributes.GetId(bm), static_cast<unsigned char>(attributes.m_TipoDato.GetValue()), extra);
        // The raw pointer stays good after the move, because m_valueCols then owns the same
        // object. With setting 2 the value column exists too, hidden, as the calculated column
        // works from it.
        VCategorieStandardViewAttributiValueColumn *v = value.get();
        m_valueCols.push_back(std::move(value));
        if (vis == 1 || vis == 3) {
            v->SetId(next);
            ColDbAdd(next++, v, catAttributeTitle(code, text, attributes.m_UMisura.GetValue()), 100, 0);
        } else {
            AddHiddenColumn(v);
        }
        if (vis == 2 || vis == 3) {
            auto calc = std::make_unique<VCategorieStandardViewAttributiCalcolateColumn>(
                v, attributes.m_FormulaCalcolo.GetValue(), attributes.m_FormatoCalcolo.GetValue());
            v->SetCalcolata(calc.get());
            calc->SetId(next);
            ColDbAdd(next++, calc.get(), catAttributeTitle(code, text, QString()) + QLatin1Char(' ') + suffix, 100,
                     VGridColumn::flagReadOnly);
            m_calcCols.push_back(std::move(calc));
        }
    }
    attributes.Close();
}

// Reopens the table so that IsPertinente and GetImporto see pertinence rows written since the last
// opening. It can throw, so callers that must go on need their own handler.
void VCategorieStandardView::RequeryPertinenti()
{
    if (!m_pArchivi)
        return;
    m_pertinenti.Close();
    m_pertinenti.Open(m_pArchivi->GetId(), m_nSuddivisione);
}

bool VCategorieStandardView::IsPertinente(long idCategoria) const
{
    return idCategoria && m_pertinenti.IsOpen() && m_pertinenti.ExistCategoria(idCategoria);
}

double VCategorieStandardView::GetImporto(long idCategoria) const
{
    // Reading the amount moves the pertinence table to the category's row, hence the cast in a
    // const method. A result of 0 may mean a zero amount or no pertinence; whoever must tell them
    // apart asks IsPertinente first, as DataExchange does.
    auto &pertinenti = const_cast<VCategorieStandardPertinentiTable &>(m_pertinenti);
    if (!IsPertinente(idCategoria) || !pertinenti.MoveToCategoria(idCategoria))
        return 0;
    return pertinenti.m_Importo.GetValue();
}

void *VCategorieStandardView::RecordLoad(int row)
{
    void *record = VGridDbTreeBase::RecordLoad(row);
    // Rows that are not pertinent skip the attribute read altogether, so they cost no query and
    // add nothing to the batch.
    const long id = RowGetId(row);
    if (record && id && IsPertinente(id) && !m_valueCols.empty())
        LoadAttributi(record, row, id);
    return record;
}

void VCategorieStandardView::LoadAttributi(void *record, int row, long idCategoria)
{
    // Each category is served once from a batch: its mark is removed as it is read, so loading the
    // same row a second time starts a new read instead of showing old values.
    if (!m_valoriPending.contains(idCategoria))
        PrefetchValori(row, idCategoria);
    m_valoriPending.remove(idCategoria);
    m_valori.SetCategoria(idCategoria);
    for (auto &c : m_valueCols)
        c->LoadValue(record, m_valori);
    // Comes after the loop because the formulas work on the values just put into the record.
    ComputeCalcolate(record, idCategoria);
}

void VCategorieStandardView::PrefetchValori(int row, long idCategoria)
{
    // A screen of rows loads one after the other, top down or bottom up:
    // one read serves the rows around the first of them.
    constexpr int kBefore = 32;
    constexpr int kAfter = 96;
    // The requested category goes in first and is skipped in the loop. For row 100 of 150 the loop
    // covers rows 68 to 150, for row 10 rows 1 to 106; rows without a category or not pertinent
    // are left out.
    QList<long> ids{idCategoria};
    const int last = std::min(RowGetCount(), row + kAfter);
    for (int r = std::max(1, row - kBefore); r <= last; ++r) {
        const long id = RowGetId(r);
        if (id && id != idCategoria && IsPertinente(id))
            ids.append(id);
    }
    m_valori.SetDatabase(m_table.GetDatabase());
    m_valori.Open(m_pArchivi->GetId(), ids);
    // Opening m_valori replaced the previous batch, so the marks are replaced as well. Keeping old
    // ones would make LoadAttributi look for values that are no longer held.
    m_valoriPending = QSet<long>(ids.cbegin(), ids.cend());
}

void VCategorieStandardView::ForgetValori()
{
    m_valoriPending.clear();
    m_valori.Close();
}

void VCategorieStandardView::ComputeCalcolate(void *record, long idCategoria)
{
    const double importo = GetImporto(idCategoria);
    for (auto &c : m_calcCols)
        c->Compute(record, importo);
}

int VCategorieStandardView::RecordSave(int row, void *record)
{
    // Whether an attribute changed is noted before the base class stores the record, while the
    // values are written only after that has succeeded, under the id the row has by then.
    bool changed = false;
    for (auto &c : m_valueCols)
        changed = changed || c->IsChanged(record);
    if (!VGridDbTreeBase::RecordSave(row, record))
        return 0;
    const long id = RowGetId(row);
    if (!id || !changed || !IsPertinente(id))
        return 1;
    // The prefetched values are now out of date for this category, and the calculated columns
    // further down are worked out again from the record just saved.
    ForgetValori();
    VCategorieStandardAttributiValueTable values(m_table.GetDatabase());
    values.Open(m_pArchivi->GetId(), id);
    for (auto &c : m_valueCols)
        c->SaveValue(record, values);
    values.Close();
    ComputeCalcolate(record, id);
    // The attribute pane shows this category's values: it reads them again.
    if (row == GetFocusRow())
        OnSetRow(row);
    return 1;
}

int VCategorieStandardView::OnEditCell(int row, int col)
{
    if (col >= 0 && col < ColGetCount()) {
        const int id = ColGet(col).id;
        // For a category that is not pertinent, RecordSave would not store the values, so its
        // attribute cells refuse editing. The tick likewise needs a row that already has an id.
        if (id >= ColAttributi)
            return IsPertinente(RowGetId(row)) ? VGridDbTreeBase::OnEditCell(row, col) : 0;
        if (id == ColPertinente)
            return RowGetId(row) != 0;
    }
    return VGridDbTreeBase::OnEditCell(row, col);
}

void VCategorieStandardView::DataExchange(VGridData &data)
{
    const int col = data.GetCol();
    const int id = col >= 0 && col < ColGetCount() ? ColGet(col).id : 0;
    if (id != ColPertinente && id != ColImporto) {
        VGridDbTreeBase::DataExchange(data);
        return;
    }
    const long category = RowGetId(data.GetRow());
    // The amount column answers no here even for a pertinent category, and an attempt to set it is
    // ignored below.
    if (data.GetKind() == VGridData::kindCanEdit) {
        data.result = id == ColPertinente && category != 0;
        return;
    }
    if (id == ColPertinente) {
        // TogglePertinenza flips the state rather than setting it, so the wanted value is compared
        // first: setting a ticked category to true again must not untick it.
        if (data.IsSet()) {
            // The tick is not part of the row's record: it changes the
            // pertinence at once.
            if (category && data.value.toBool() != IsPertinente(category))
                TogglePertinenza(data.GetRow());
            return;
        }
        // A row without a category gives an empty value, which differs from the false of a
        // category that is not pertinent; the text is 0 in both cases.
        data.value = category ? QVariant(IsPertinente(category)) : QVariant();
        data.text = IsPertinente(category) ? QStringLiteral("1") : QStringLiteral("0");
        return;
    }
    if (data.IsSet())
        return;
    if (!IsPertinente(category)) {
        data.SetNull();
        data.value = QString();
        return;
    }
    const double importo = GetImporto(category);
    const QString pattern = m_pArchivi ? m_pArchivi->Format().GetControlFormat(1) : QString();
    // A get request receives the plain number, the other kinds a text in the archive's control
    // format.
    if (data.IsGet())
        data.value = importo;
    else
        data.SetNumber(importo, pattern);
}

void VCategorieStandardView::TogglePertinenza(int row)
{
    const long id = RowGetId(row);
    if (!id || !m_pArchivi)
        return;
    // Values read under the old pertinence must not be shown once it has flipped.
    ForgetValori();
    if (IsPertinente(id)) {
        // The message has only an OK button: it informs, and the check follows whatever the
        // answer.
        VArchiviResource().MessageBoxId(kMsgUntick, VPrompt::MB_OK | VPrompt::MB_ICONINFORMATION);
        // Only the archive's own measurements keep the category.
        m_table.SetArchiveDefault(m_pArchivi->GetId());
        // The archive set just before narrows the check to this archive. It has to return to 0
        // after success and in both handlers, or later checks on m_table would stay narrowed.
        try {
            m_table.DeleteCheck(m_table, m_table.GetBookmark(id));
            m_table.SetArchiveDefault(0);
        } catch (const VdbDeleteCheckException &) {
            m_table.SetArchiveDefault(0);
            VArchiviResource().MessageBoxId(kMsgUntickRefused, VPrompt::MB_OK | VPrompt::MB_ICONEXCLAMATION);
            return;
        } catch (const VException &e) {
            // A check that could not run keeps the category rather than
            // lose a use it did not see.
            m_table.SetArchiveDefault(0);
            e.ReportError();
            return;
        }
        try {
            if (m_pertinenti.MoveToCategoria(id))
                m_pertinenti.Delete();
            // The own table is brought up to date before the others are told. The notice carries
            // this view as its data, by which OnSinkUpdate knows not to requery again.
            RequeryPertinenti();
            VCategorieStandardTable::s_SinkPertinenza.SinkAdvise(VSinkServer::ItemRemove, id, this);
        } catch (const VException &) {
            // An unticking the database refuses changes nothing.
        }
    } else {
        try {
            m_pertinenti.AddNew();
            m_pertinenti.m_IdCategoriaStandard = id;
            m_pertinenti.Update();
            RequeryPertinenti();
            // A category that becomes pertinent takes its attribute values from the outside query
            // at once; SyncAttrib works on the current row, so the table is moved there first.
            if (m_table.Move(id))
                m_table.SyncAttrib(m_pArchivi->GetId());
            VCategorieStandardTable::s_SinkPertinenza.SinkAdvise(VSinkServer::ItemAdd, id, this);
        } catch (const VException &e) {
            e.ReportError();
        }
    }
    RowReload(row, false);
    // Ticking or unticking decides whether the pane has a category to show, so it is told again
    // although the row is the same.
    if (row == GetFocusRow())
        OnSetRow(row);
}

QList<long> VCategorieStandardView::GetSelectedIds() const
{
    QList<long> ids;
    // Rows without an id, such as one still being typed, are left out, so the list may be shorter
    // than the selection.
    for (int row : GetSelectedRows())
        if (const long id = RowGetId(row))
            ids.append(id);
    return ids;
}

int VCategorieStandardView::OnSetRow(int row)
{
    // While quiet nothing is sent, and nothing is caught up later by itself: code that sets the
    // flag must call OnSetRow or move the focus once the flag is back.
    if (!m_site || m_bSiteQuiet)
        return 1;
    const long id = row != rowNone ? RowGetId(row) : 0;
    // The attribute pane may change the current category's values: its row
    // reads them afresh.
    m_valoriPending.remove(id);
    // A category that is not pertinent is passed on as id 0, the same as no row at all.
    if (!id || !IsPertinente(id)) {
        m_site(0, QString(), QString(), 0);
        return 1;
    }
    // A command of its own: what fails on the way (a server gone while the
    // row is read, or the attribute pane's values) is told once and the
    // grid goes on.
    VCommand::Run([&] {
        const VdbBookmark bm = RowGetBookmark(row);
        QVariant view;
        m_table.GetFieldBufferedValue(bm, m_table.SetFieldBuffered(m_table.m_ViewText), view);
        m_site(id, m_table.GetBufferedCodice(bm), view.toString(), GetImporto(id));
    });
    return 1;
}

// --- filters ---

void VCategorieStandardView::ApplyFilters()
{
    if (!m_table.IsOpen())
        return;
    MoveFocus(rowNone, -1);
    LoadRows();
}

bool VCategorieStandardView::RowMatches(VdbBookmark bm)
{
    const long id = m_table.GetId(bm);
    // Starts as a match, and each applied filter can turn it to 0. The description comes last,
    // since it alone needs the row made current and its text fetched, which is spared when an
    // earlier filter has already refused.
    int match = 1;
    if (m_filterPertinenza.IsApplied())
        m_filterPertinenza.Select(match, IsPertinente(id) ? 1 : 0);
    if (match && m_filterCodice.IsApplied())
        m_filterCodice.Select(match, m_table.GetBufferedCodice(bm));
    if (match && m_filterDescrizione.IsApplied()) {
        m_table.MoveBookmark(bm);
        m_table.GetText();
        m_filterDescrizione.Select(match, m_table.m_Text.GetValue());
    }
    return match != 0;
}

void VCategorieStandardView::BuildPass()
{
    // Set and caption are rebuilt from nothing, so a filter that was switched off leaves no trace
    // in either.
    m_pass = VExist();
    m_filterCaption.clear();
    m_bFiltered = m_filterPertinenza.IsApplied() || m_filterCodice.IsApplied() || m_filterDescrizione.IsApplied();
    if (!m_bFiltered || !m_table.IsOpen())
        return;
    m_filterPertinenza.GetTooltip(m_filterCaption);
    m_filterCodice.GetTooltip(m_filterCaption);
    m_filterDescrizione.GetTooltip(m_filterCaption);
    // The climb to the ancestors ends at the first id already in the set, whose own ancestors went
    // in with it. If 5 and 7 both lie under 2, which lies under 1, then 5 adds 5, 2 and 1, while 7
    // adds itself and stops at 2.
    for (VdbBookmark bm = m_table.GetFirst(); !bm.IsNull(); bm = m_table.GetNextInOrder(bm)) {
        if (!RowMatches(bm))
            continue;
        // A category shows with the ancestors that place it in the tree.
        for (VdbBookmark up = bm; !up.IsNull() && m_pass.Add(m_table.GetId(up)); up = m_table.GetParent(up)) {
        }
    }
}

int VCategorieStandardView::OnTreeLoadFilterRow(VdbBookmark bm)
{
    // m_bFiltered tells the two meanings of an empty set apart: no filter, when all rows go on to
    // the base class, and a filter that nothing matches.
    return (!m_bFiltered || m_pass.IsExist(m_table.GetId(bm))) && VGridDbTreeBase::OnTreeLoadFilterRow(bm);
}

int VCategorieStandardView::OnTreeLoadFilterChildRow(VdbBookmark bm)
{
    return !m_bFiltered || m_pass.IsExist(m_table.GetId(bm));
}

void VCategorieStandardView::OnTreeItemNewRow(VdbBookmark bm)
{
    VCategorieStandardTable::s_Sink.SinkAdvise(VSinkServer::ItemAdd, m_table.GetId(bm), this, this);
}

// --- notifications ---

void VCategorieStandardView::OnSinkUpdate(VSinkServer *server, const VSinkHint &hint)
{
    // Done before looking at the sender or the event, as any of these changes may concern values
    // held in the batch.
    ForgetValori();
    if (server == &VCategorieStandardTable::s_SinkPertinenza) {
        if (!m_pertinenti.IsOpen())
            return;
        if (hint.Event == 0 && hint.Code == 0) {
            RequeryPertinenti();
            RowReload(false);
        } else if (hint.Event == VSinkServer::ItemRemove || hint.Event == VSinkServer::ItemAdd) {
            // The view that made the change has requeried already; the others must do it before
            // the row is drawn again. The category may have no row here, when a filter hides it
            // for example, and then nothing is reloaded.
            if (hint.Data != this)
                RequeryPertinenti();
            const int row = RowFind(m_table.GetBookmark(long(hint.Id)));
            if (row != rowNone)
                RowReload(row, false);
        } else if (hint.Event == VSinkServer::ItemRequery) {
            RequeryPertinenti();
        } else if (hint.Event == VSinkServer::ItemReload) {
            RowReload(false);
            OnSetRow(GetFocusRow());
        }
        return;
    }
    if (server == &VCategorieStandardTable::s_Sink) {
        if (hint.Data == this)
            return;
        if ((hint.Event == 0 && hint.Code == 0) || hint.Event == VSinkServer::ItemRequery) {
            if (m_table.IsOpen())
                Requery();
            return;
        }
        if (hint.Event == VSinkServer::ItemDeleteAll || hint.Event == VSinkServer::ItemReload)
            return;
        // The code carries the address of the table that made the change. If that is m_table
        // itself, no requery follows.
        if (hint.Event == 0) {
            // Another table imported or synchronised rows.
            if (m_table.IsOpen() && hint.Code != reinterpret_cast<qintptr>(&m_table))
                Requery();
            return;
        }
    }
    VGridDbTreeBase::OnSinkUpdate(server, hint);
}

// --- row copy ---

void VCategorieStandardView::OnRowDataSaveBegin(VGridDataObject &data)
{
    // Besides what the base class writes, the copy carries a head for the database and archive,
    // then row ids. CopyRows fetches the rows by these ids, so a paste takes the content as it is
    // at that moment, not as it was when copied.
    VGridDbTreeBase::OnRowDataSaveBegin(data);
    m_copyRefs.Begin(data, GetClipboardMime(), m_table.IsOpen() ? m_table.GetDatabase() : nullptr,
                     qint32(m_pArchivi ? m_pArchivi->GetId() : 0));
}

void VCategorieStandardView::OnRowDataSave(int row, VGridDataObject &data)
{
    VGridDbTreeBase::OnRowDataSave(row, data);
    const VdbBookmark bm = RowGetBookmark(row);
    if (m_copyRefs.IsActive() && !bm.IsNull())
        m_copyRefs.Add(m_table.GetId(bm));
}

void VCategorieStandardView::OnRowDataSaveEnd(VGridDataObject &data)
{
    m_copyRefs.End(data, GetClipboardMime());
    VGridDbTreeBase::OnRowDataSaveEnd(data);
}

void VCategorieStandardView::GetPastePlace(int row, long &after, long &parent) const
{
    after = 0;
    parent = 0;
    // On an existing row the copies go after it, under the same parent. Otherwise they go after
    // the last top-level category, and in an empty table both results stay 0.
    const VdbBookmark bm = row >= 1 && row <= RowGetCount() ? RowGetBookmark(row) : VdbBookmark();
    if (!bm.IsNull()) {
        after = m_table.GetId(bm);
        const VdbBookmark up = m_table.GetParent(bm);
        parent = up.IsNull() ? 0 : m_table.GetId(up);
        return;
    }
    for (VdbBookmark top = m_table.GetFirst(); !top.IsNull(); top = m_table.GetNext(top))
        after = m_table.GetId(top);
}

int VCategorieStandardView::RowDataLoad(VGridDataObject &data)
{
    const QString mime = GetClipboardMime();
    if (mime.isEmpty() || !data.HasFormat(mime))
        return VGridDbTreeBase::RowDataLoad(data);
    QByteArray bytes = data.GetData(mime);
    if (!m_table.GetDatabase() || !m_table.IsOpen() || !(m_loadAttributes & attrAdd) || !data.AskDropEffect() || bytes.isEmpty())
        return 0;
    long after = 0;
    long parent = 0;
    // Target row 0 means no drop position, and the focus row stands in. The place is worked out
    // now because the focus is taken away below.
    GetPastePlace(data.GetTargetRow() ? data.GetTargetRow() : GetFocusRow(), after, parent);
    // The row being typed is stored first; the pane keeps its category
    // meanwhile, and the focus comes back to it whatever the paste gives,
    // so that the highlighted row and the pane name the same category.
    const int row = GetFocusRow();
    const int col = GetFocusCol();
    const long id = RowGetId(row);
    const bool append = row != rowNone && RowGetState(row, stateAppend);
    {
        const QScopedValueRollback<bool> quiet(m_bSiteQuiet, true);
        // If the row being typed cannot be left, the paste ends here with nothing copied.
        if (!MoveFocus(rowNone, -1))
            return 0;
    }
    const int copied = CopyRows(bytes, after, parent);
    if (copied) {
        // The notice names this view as its origin, which makes OnSinkUpdate skip it, so the own
        // reload follows explicitly.
        VCategorieStandardTable::s_Sink.SinkAdvise(qintptr(0), this);
        Requery();
    }
    // If a new row was being typed, it has been stored by now and the focus goes to the fresh
    // append row instead of the old number.
    RestoreFocus(append ? RowGetAppend() : row, col, id);
    return copied ? int(VGridDataObject::effectCopy) : 0;
}

int VCategorieStandardView::CopyRows(QByteArray &bytes, long after, long parent)
{
    int copied = 0;
    // Declared outside the try block because the source table may work on it until
    // OnRowDataCopyClose at the end; it has to outlive that table.
    VdbDatabase sourceDb;
    VdbDatabase *target = m_table.GetDatabase();
    try {
        VArchive ar(&bytes, VArchive::load);
        qint32 archive = 0;
        VdbDatabase *source = VGridDataRowRefs::ReadHead(ar, sourceDb, target, archive);
        const QList<long> ids = VGridDataRowRefs::ReadIds(ar, VGridDbListBase::maxTransferRows,
                                                          VArchiviResource().LoadString(kTxtCopyRefused));
        VCategorieStandardTable *handle = OnRowDataCopyOpen(ar, source);
        // The question about codes comes before the transaction begins, so none is held open while
        // the user thinks.
        if (!AcceptCopiedCodes(*handle, ids)) {
            OnRowDataCopyClose(handle);
            return 0;
        }
        // All the rows or none: a failure half-way leaves no part behind.
        VdbTransaction transaction(target);
        for (long id : std::as_const(ids)) {
            // An id whose row has been deleted since the copy is passed over, and the remaining
            // rows are still pasted.
            const VdbBookmark bm = handle->GetBookmark(id);
            if (bm.IsNull())
                continue;
            // Each new id becomes the place for the next row, which keeps the copied order:
            // pasting two rows after 12, where the first gets id 40, puts the second after 40. The
            // parent matters only for a first row with nothing before it, so it is cleared.
            after = OnRowDataCopy(handle, bm, after, parent);
            parent = 0;
            ++copied;
        }
        transaction.CommitTrans();
    } catch (const VException &e) {
        dbCancelQuietly();
        // Nothing was committed, so the count goes back to 0 and the caller neither notifies nor
        // reloads.
        copied = 0;
        e.ReportError();
    }
    // If the failure came before the source table was opened the pointer is null, which the call
    // accepts.
    OnRowDataCopyClose(m_copySource.get());
    return copied;
}

bool VCategorieStandardView::AcceptCopiedCodes(const VCategorieStandardTable &source, const QList<long> &ids) const
{
    // A code names one category of a subdivision: the lookups by code (the
    // imports, the data of other databases) find only the first of two.
    QStringList used;
    QSet<QString> seen;
    for (long id : ids) {
        const VdbBookmark bm = source.GetBookmark(id);
        const QString code = bm.IsNull() ? QString() : source.GetBufferedCodice(bm);
        if (code.isEmpty())
            continue;
        // Folding the case makes A1 and a1 clash among the copied rows. If the table has neither,
        // the first passes and only a1 is listed, since the first one's key has been seen by then.
        const QString key = code.toCaseFolded();
        if ((seen.contains(key) || !m_table.FindCodice(code).IsNull()) && !used.contains(code))
            used << code;
        seen.insert(key);
    }
    if (used.isEmpty())
        return true;
    // No is the default button, and any answer other than Yes refuses the whole paste.
    return VPrompt::Current().MessageBox(VArchiviResource().LoadString(kMsgCopyCodeUsed).arg(used.join(QStringLiteral(", "))),
                                         VPrompt::MB_YESNO | VPrompt::MB_ICONQUESTION | VPrompt::MB_DEFBUTTON2)
        == VPrompt::IDYES;
}

VCategorieStandardTable *VCategorieStandardView::OnRowDataCopyOpen(VArchive &, VdbDatabase *source)
{
    m_copySource = std::make_unique<VCategorieStandardTable>(source);
    m_copySource->Open();
    return m_copySource.get();
}

long VCategorieStandardView::OnRowDataCopy(VCategorieStandardTable *source, VdbBookmark bm, long after, long parent)
{
    source->MoveBookmark(bm);
    // The text is fetched before m_Text is copied further down, the same step RowMatches takes
    // before it filters on it.
    source->GetText();
    m_table.AddNewAfter(after);
    // With no row to follow, the parent has to be given outright. Only the code and the texts are
    // copied after this; amount, pertinence and attribute values stay behind.
    if (after == 0)
        m_table.SetIdParentValue(parent);
    m_table.m_Text = source->m_Text;
    m_table.m_ViewText = source->m_ViewText;
    m_table.m_Codice = source->m_Codice;
    m_table.Update();
    return m_table.GetIdValue();
}

void VCategorieStandardView::OnRowDataCopyClose(VCategorieStandardTable *source)
{
    // Closes only the table this view owns, so null or a pointer to another table does nothing.
    if (source && source == m_copySource.get()) {
        if (m_copySource->IsOpen())
            m_copySource->Close();
        m_copySource.reset();
    }
}

// --- bulk change of the rich texts ---

int VCategorieStandardView::RtfFormatAllFont(VEditorChange &change, VCategorieStandardAttributiView *attributi)
{
    // -1 means the change never began, 0 or more is the number of texts changed. BeginChange
    // stands last so that it runs only when the row being typed is stored, and EndChange below
    // then pairs with it.
    if (!m_table.IsOpen() || !CommitRow() || !change.BeginChange(m_table.GetCount()))
        return -1;
    int changed = 0;
    QSet<long> selected;
    const bool onlySelected = change.IsSelect();
    if (onlySelected)
        for (long id : GetSelectedIds())
            selected.insert(id);
    try {
        if (change.GetElement(ElementCategorie)) {
            bool cancelled = false;
            // The walk goes over the table, not the grid, so without a selection the categories
            // hidden by a filter are changed too.
            for (VdbBookmark bm = m_table.GetFirst(); !bm.IsNull() && !cancelled; bm = m_table.GetNextInOrder(bm)) {
                if (!onlySelected || selected.contains(m_table.GetId(bm))) {
                    m_table.MoveBookmark(bm);
                    changed += m_table.ChangeText(change) ? 1 : 0;
                }
                // Skipped rows count as steps as well, because BeginChange was given the size of
                // the whole table: 200 categories with 3 selected make 200 steps.
                cancelled = !change.StepIt();
            }
            RowReload(true);
        }
        if (attributi && change.GetElement(ElementAttributi))
            changed += attributi->RtfFormatAllFont(change);
    } catch (const VException &e) {
        dbCancelQuietly();
        e.ReportError();
    }
    // Reached after an error too, so the change is closed on both paths and the count includes
    // what was done before the failure.
    change.EndChange();
    return changed;
}
