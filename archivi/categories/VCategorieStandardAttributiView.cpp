/*
 * Runs the pane that lists the attributes of one subdivision together with the values of the
 * category currently chosen. SetCategoria switches the value column to another category, and
 * LoadValori evaluates the formulas into m_calcolati, from which DataExchange paints the formula
 * cells. Edits pass through RecordSave, which stores the attribute row before its value and then
 * tells the category view to rebuild its columns or reload one row. Rows copied in and types
 * changed in the dialog refresh that view through DefinitionChanged.
 */
#include "VCategorieStandardAttributiView.h"
#include "VCategorieStandardAttributiValueTable.h"
#include "VCategorieStandardView.h"
#include "VCategorieStandardViewAttributiCalcolateColumn.h"

#include "VArchivi.h"
#include "VArchiviPermission.h"
#include "VArchiviPermissionInfo.h"
#include "VArchiviResource.h"

#include "VGridColumn.h"
#include "VGridData.h"

#include "VdbDatabase.h"

#include "VArchive.h"
#include "VException.h"
#include "VNumber.h"
#include "VPrompt.h"

#include <QScopedValueRollback>

namespace {

QString attrText(int id)
{
    return VArchiviResource().LoadString(id);
}

constexpr int kTxtRemoveConfirm = 15332;

constexpr unsigned kLoadAttributes = VGridCore::attrEdit | VGridCore::attrRemove | VGridCore::attrAdd
    | VGridCore::attrMove | VGridCore::attrData;

} // namespace

VCategorieStandardAttributiView::VCategorieStandardAttributiView(unsigned char n)
    : m_nSuddivisione(n), m_colCodice(m_table.m_Codice), m_colDescrizione(&m_table.m_Text, &m_table.m_ViewText),
      m_colUMisura(m_table.m_UMisura), m_colTipo(m_table.m_TipoDato), m_colValore(m_table),
      m_colFormula(m_table.m_FormulaCalcolo),
      m_colVisCatStd(m_table.m_VisCatStd)
{
    // Types 0 to 4 take the strings 16162 to 16166; the display choices 1 to 3 below follow on
    // with 16167 to 16169.
    for (int t = 0; t < 5; ++t)
        m_colTipo.AddChoice(t, attrText(16162 + t));
    m_colVisCatStd.AddChoice(0, QStringLiteral("          "));
    for (int v = 1; v <= 3; ++v)
        m_colVisCatStd.AddChoice(v, attrText(16166 + v));
    SetSinkServer(&VCategorieStandardAttributiTable::s_Sink);
    // A new attribute is a decimal (its number format comes with the value
    // column's new record).
    m_table.m_TipoDato.SetDefaultValue(int(VCategorieStandardAttributiTable::Decimale));
    m_caption = attrText(16177) + attrText(16178);
}

VCategorieStandardAttributiView::~VCategorieStandardAttributiView() = default;

void VCategorieStandardAttributiView::Create(VArchivi *archive)
{
    m_pArchivi = archive;
    ColDbAdd(ColCodice, &m_colCodice, attrText(16170), 60, 0);
    ColDbAdd(ColDescrizione, &m_colDescrizione, attrText(16171), 300, VGridColumn::flagAutoSize);
    ColDbAdd(ColUMisura, &m_colUMisura, attrText(16172), 80, 0);
    // Without this column the positions after it shift, so the cell methods identify a column by
    // its id and not by its index.
    if (IsTipoShown(archive))
        ColDbAdd(ColTipo, &m_colTipo, attrText(16173), 120, 0);
    ColDbAdd(ColValore, &m_colValore, attrText(16174), 120, 0);
    ColDbAdd(ColFormula, &m_colFormula, attrText(16175), 120, 0);
    ColDbAdd(ColVisCatStd, &m_colVisCatStd, attrText(16176), 80, 0);
    SetClipboardName(QStringLiteral("CategorieStandatdAttributi"));
    SetLayoutName(QStringLiteral("CategorieStandatdAttributi"));
    RecordUse(1);
    // The columns exist from here on even without an archive; the table then stays closed, and the
    // other methods test for that.
    if (!archive || !archive->GetDatabase())
        return;
    m_table.SetDatabase(archive->GetDatabase());
    try {
        m_table.Open(m_nSuddivisione);
    } catch (const VException &e) {
        e.ReportError();
        return;
    }
    Reload();
}

bool VCategorieStandardAttributiView::IsTipoShown(VArchivi *archive)
{
    VdbDatabase *db = archive ? archive->GetDatabase() : nullptr;
    if (!db || !db->IsServer())
        return true;
    // On a server the types are set by those who set up the job; while no
    // rights are in force everyone may, as with every other right.
    try {
        // The order matters: the administrator or owner test applies only once permissions are in
        // use on the server.
        if (!VArchiviIsPermissionInUse(db))
            return true;
        const VArchiviPermissionInfo info(db, archive->GetId());
        return info.IsAdministrator() || info.IsOwner();
    } catch (const VException &e) {
        e.ReportError();
        // If the rights cannot be read, the type column stays hidden.
        return false;
    }
}

void VCategorieStandardAttributiView::Reload()
{
    // The results are computed before the rows are attached, so the first painting already finds
    // them in m_calcolati.
    LoadValori();
    const bool writable = m_pArchivi && !m_pArchivi->IsReadOnly()
        && m_pArchivi->IsPermission(1, VCategorieStandardView::s_nComponent);
    // Without write access the rows are loaded with attrData alone; RowHasData and RowDataLoad
    // then refuse rows because attrAdd is missing.
    SetRecordset(&m_table, writable ? kLoadAttributes : unsigned(VGridCore::attrData));
}

void VCategorieStandardAttributiView::LeaveCell()
{
    const int row = GetFocusRow();
    // A non-zero result from MoveFocus means that the cell was left and its edit accepted, so
    // nothing more is needed.
    if (row == rowNone || MoveFocus(rowNone, -1))
        return;
    // Refused (the user was told): what was typed belongs to the category
    // it was typed for, never to the next one.
    UndoEdit();
    RecordDrop(row);
    MoveFocus(rowNone, -1);
}

void VCategorieStandardAttributiView::SetCategoria(long id, const QString &code, const QString &text, double importo)
{
    // A value typed and not stored yet goes to the category shown while it
    // was typed, before the values change (unless the row is being stored
    // right now: the category view follows a stored definition).
    if (!m_bStoring && id != m_idCategoria)
        LeaveCell();
    // Set after LeaveCell, because a save started there still needs the old category for
    // ReloadCategoria and the old amount for the formulas.
    m_idCategoria = id;
    m_dImporto = importo;
    m_caption = attrText(16177);
    if (!code.isEmpty() || !text.isEmpty())
        m_caption += QStringLiteral(": [%1] %2").arg(code, text);
    m_caption += attrText(16178);
    if (!m_table.IsOpen())
        return;
    try {
        // The old values are closed first; if opening the new ones fails, the previous category's
        // values are not shown under the new caption.
        m_colValore.CloseValori();
        if (id && m_pArchivi)
            m_colValore.OpenValori(m_table.GetDatabase(), m_pArchivi->GetId(), id);
    } catch (const VException &e) {
        e.ReportError();
    }
    // The formulas are evaluated before the rows are reloaded, since the repainted cells read
    // m_calcolati.
    LoadValori();
    RowReload(false);
}

int VCategorieStandardAttributiView::RtfFormatAllFont(VEditorChange &change)
{
    // A pending edit is stored first, so that the change also reaches it; if the row is refused,
    // no text is touched and the result is 0.
    if (!m_table.IsOpen() || !CommitRow())
        return 0;
    int changed = 0;
    for (VdbBookmark bm = m_table.GetFirst(); !bm.IsNull(); bm = m_table.GetNext(bm)) {
        m_table.MoveBookmark(bm);
        changed += m_table.ChangeText(change) ? 1 : 0;
    }
    RowReload(true);
    return changed;
}

void VCategorieStandardAttributiView::SetShowFormulas(bool show)
{
    m_bShowFormulas = show;
    Invalidate();
}

QString VCategorieStandardAttributiView::FormatCalcolato(const QString &formula, const QString &format, double valore,
                                                         double importo)
{
    double value = 0;
    QString error;
    if (VCategorieStandardViewAttributiCalcolateColumn::Evaluate(formula, valore, importo, value, error))
        return VNumber(value, format);
    // The leading # marks an error for DataExchange, which gives such cells their own colour.
    return QStringLiteral("#") + error;
}

void VCategorieStandardAttributiView::LoadValori()
{
    // Cleared before the test, so a closed table leaves no old results behind.
    m_calcolati.clear();
    if (!m_table.IsOpen())
        return;
    VCategorieStandardAttributiValueTable &values = m_colValore.GetValori();
    for (VdbBookmark bm = m_table.GetFirst(); !bm.IsNull(); bm = m_table.GetNext(bm)) {
        // GetNumericValue works on the table's current attribute, so the table has to stand on the
        // row before its value is looked up.
        m_table.MoveBookmark(bm);
        const QString formula = m_table.m_FormulaCalcolo.GetValue();
        // An attribute without a formula gets no entry, and its cell shows as empty.
        if (formula.trimmed().isEmpty())
            continue;
        // With no category open, valore is 0 and the formula is still evaluated.
        const double valore = values.IsOpen() ? m_table.GetNumericValue(values) : 0;
        m_calcolati.insert(m_table.GetId(bm), FormatCalcolato(formula, m_table.m_FormatoCalcolo.GetValue(), valore, m_dImporto));
    }
}

void VCategorieStandardAttributiView::Recalculate(int row)
{
    void *record = RecordGet(row);
    // Results are kept by attribute id, so a new row has none until RecordSave has stored it and
    // called LoadValori.
    const long id = RowGetId(row);
    if (!record || !id)
        return;
    // Formula and value come from the grid record, so edits not yet stored count; LoadValori reads
    // the stored ones instead.
    const QString formula = m_colFormula.GetRecordValue(record).toString();
    if (formula.trimmed().isEmpty()) {
        m_calcolati.remove(id);
    } else {
        QString format;
        // The grid record holds no calculation format, so it is read from the table row; if the
        // move fails, the format stays empty.
        if (dbMove(row, 0))
            format = m_table.m_FormatoCalcolo.GetValue();
        m_calcolati.insert(id, FormatCalcolato(formula, format, m_colValore.GetNumericValue(record), m_dImporto));
    }
    CellRedraw(row, ColFind(ColFormula));
}

int VCategorieStandardAttributiView::OnEditCell(int row, int col)
{
    // A stored attribute's type goes through its dialog (EditTipo), with
    // its format or choices; a new row takes the type from the list first.
    if (col >= 0 && col < ColGetCount() && ColGet(col).id == ColTipo && m_tipoEditor && RowGetId(row))
        return 0;
    return VGridDbListBase::OnEditCell(row, col);
}

QList<QPair<QVariant, QString>> VCategorieStandardAttributiView::CellGetChoices(int row, int col)
{
    // Each row can be a list with choices of its own, so they come from the row's record and not
    // from the column.
    if (col >= 0 && col < ColGetCount() && ColGet(col).id == ColValore)
        return m_colValore.GetChoices(RecordGet(row));
    return VGridDbListBase::CellGetChoices(row, col);
}

void VCategorieStandardAttributiView::DataExchange(VGridData &data)
{
    const int col = data.GetCol();
    const int id = col >= 0 && col < ColGetCount() ? ColGet(col).id : 0;
    // Only the display is replaced by the calculated result: editing still reads and writes the
    // formula itself, and the can-edit question goes to the base class.
    if (id == ColFormula && !m_bShowFormulas && data.IsDisplay() && data.GetKind() != VGridData::kindCanEdit) {
        data.text = m_calcolati.value(RowGetId(data.GetRow()));
        if (data.text.startsWith(QLatin1Char('#')))
            data.colour = 0xFFC00000;
        return;
    }
    VGridDbListBase::DataExchange(data);
    // A typed value shows in the row's formula at once.
    if (id == ColValore && data.IsSet() && (data.flags & VGridData::flagStored))
        Recalculate(data.GetRow());
}

int VCategorieStandardAttributiView::RecordSave(int row, void *record)
{
    // While this is set, SetCategoria does not call LeaveCell, which would start another save of
    // the row being stored. The old value returns on each way out, exceptions included.
    const QScopedValueRollback<bool> storing(m_bStoring, true);
    // What changed is worked out before the base class saves: afterwards a new row has an id and
    // would no longer be recognised as new. A changed formula rebuilds the view's columns with vis
    // 2 or 3, but not with 0 or 1.
    const auto changed = [record](const VGridDbColumn &c) { return (c.State(record) & VGridDbColumn::stateChanged) != 0; };
    const int vis = m_colVisCatStd.GetRecordValue(record).toInt();
    // The category view's columns follow what they show of the definition;
    // a new value only needs the view's row read again.
    const bool rebuild = !RowGetId(row) || changed(m_colVisCatStd) || changed(m_colCodice)
        || changed(m_colDescrizione) || changed(m_colTipo) || (changed(m_colFormula) && (vis == 2 || vis == 3));
    const bool reload = m_colValore.IsValueChanged(record) && vis != 0;
    if (!VGridDbListBase::RecordSave(row, record))
        return 0;
    try {
        // Comes after the base save, because a new attribute has its id only from then on and
        // SaveValue does nothing for id 0.
        m_colValore.SaveValue(record, RowGetId(row));
    } catch (const VException &e) {
        e.ReportError();
        return 0;
    }
    LoadValori();
    VCategorieStandardView *view = VCategorieStandardView::GetView(m_pArchivi, m_nSuddivisione);
    if (!view)
        return 1;
    // A rebuild takes precedence, so when both flags are set the single category is not reloaded
    // separately.
    if (rebuild)
        view->ReloadColAttribute();
    else if (reload)
        view->ReloadCategoria(m_idCategoria);
    return 1;
}

// --- row copy ---

void VCategorieStandardAttributiView::OnRowDataStreamHead(VArchive &ar)
{
    // DataOpenSourceRs reads this byte back first, so the two must change together.
    ar << quint8(m_nSuddivisione);
}

VdbRecordset *VCategorieStandardAttributiView::DataOpenSourceRs(VArchive &stream, VdbDatabase *source, int sameArchive,
                                                                long, qint32 &)
{
    quint8 n = 0;
    stream >> n;
    // Rows from the same archive but another subdivision are not in m_table, so the shortcut needs
    // both to match. With n = 2 dropped on the pane of subdivision 3, a separate source table is
    // opened.
    return OnRowDataCopyOpen(stream, source, sameArchive && n == m_nSuddivisione);
}

long VCategorieStandardAttributiView::DataCopyItemRs(qint32, VdbRecordset *source, VdbBookmark item, long afterId, int &)
{
    return OnRowDataCopy(static_cast<VCategorieStandardAttributiTable *>(source), item, afterId);
}

void VCategorieStandardAttributiView::DataCloseSource(qint32)
{
    // When the pane copied from its own table, m_copySource is null and the close does nothing.
    OnRowDataCopyClose(m_copySource.get());
}

VCategorieStandardAttributiTable *VCategorieStandardAttributiView::OnRowDataCopyOpen(VArchive &, VdbDatabase *source,
                                                                                    int sameGrid)
{
    if (sameGrid)
        return &m_table;
    m_copySource = std::make_unique<VCategorieStandardAttributiTable>(source);
    // Opened on all subdivisions, since the copied rows may come from a different one than this
    // pane's.
    m_copySource->Open();
    return m_copySource.get();
}

long VCategorieStandardAttributiView::OnRowDataCopy(VCategorieStandardAttributiTable *source, VdbBookmark bm, long after)
{
    return m_table.AddNewCopy(*source, bm, after);
}

void VCategorieStandardAttributiView::OnRowDataCopyClose(VCategorieStandardAttributiTable *source)
{
    // Just the table opened for the copy is closed; m_table, which serves as source within the
    // same grid, must stay open.
    if (!source || source != m_copySource.get())
        return;
    if (m_copySource->IsOpen())
        m_copySource->Close();
    m_copySource.reset();
}

int VCategorieStandardAttributiView::RowHasData(VGridDataObject &data)
{
    // A pane that may not add attributes takes none in.
    return (m_loadAttributes & attrAdd) ? VGridDbListBase::RowHasData(data) : 0;
}

int VCategorieStandardAttributiView::RowDataLoad(VGridDataObject &data)
{
    if (!(m_loadAttributes & attrAdd))
        return 0;
    const int effect = VGridDbListBase::RowDataLoad(data);
    // New attributes are new columns of the category view.
    if (effect)
        DefinitionChanged();
    return effect;
}

int VCategorieStandardAttributiView::OnRowRemoveConfirm()
{
    // The second button, No, is the default, so pressing Enter at once removes nothing.
    return VArchiviResource().MessageBoxId(kTxtRemoveConfirm, VPrompt::MB_YESNO | VPrompt::MB_ICONQUESTION
                                                                  | VPrompt::MB_DEFBUTTON2)
        == VPrompt::IDYES;
}

void VCategorieStandardAttributiView::DefinitionChanged()
{
    // RowDataLoad and EditTipo change rows without going through RecordSave, so the formula
    // results are refreshed here.
    LoadValori();
    // The category view shows the attributes as columns: it follows.
    if (VCategorieStandardView *view = VCategorieStandardView::GetView(m_pArchivi, m_nSuddivisione))
        view->ReloadColAttribute();
}

bool VCategorieStandardAttributiView::IsTipoCell(int row, int col) const
{
    return m_tipoEditor && col >= 0 && col < ColGetCount() && ColGet(col).id == ColTipo && RowGetId(row);
}

bool VCategorieStandardAttributiView::EditTipo(int row)
{
    const long id = RowGetId(row);
    // Edits pending in the row are stored first; the dialog then starts from the stored definition
    // and the later reload loses nothing.
    if (!id || !m_tipoEditor || !CommitRow())
        return false;
    try {
        m_table.MoveBookmark(m_table.GetBookmark(id));
        int type = m_table.m_TipoDato.GetValue();
        VCategorieStandardAttributiTable::DataExtra extra;
        m_table.GetDataExtra(extra);
        if (!m_tipoEditor(type, extra))
            return false;
        // The table may have moved to another row while the dialog was open, so it is placed on
        // the attribute again before editing.
        m_table.MoveBookmark(m_table.GetBookmark(id));
        m_table.Edit();
        m_table.m_TipoDato = static_cast<unsigned char>(type);
        // Type and extra data go into the same update, so a row is not stored with the format or
        // choices of its former type.
        m_table.SetDataExtra(extra);
        m_table.Update();
    } catch (const VException &e) {
        e.ReportError();
        return false;
    }
    RowReload(false);
    DefinitionChanged();
    return true;
}
