/*
 * Connects the quick-set file with the tree, the types grid and the pickers that show it. Load
 * reads the file, and FillTypesTree turns its elements into tree nodes and the nodes into grid
 * rows. A row chosen in the grid goes back through GetRowElemInfo to a record, from which the
 * details text is built, while the pickers ask this object for the record of m_row. Saving takes
 * the ticked rows from the grid and hands them to the file object; the result code becomes 1 only
 * after a successful write.
 */
#include "CImportExportQSModel.h"
#include "QuickSetTesti_p.h"

#include "CAssignDataDetails.h"
#include "CLumoServerApp.h"
#include "CMarkupText.h"

#include "VArchiviImportExport.h"
#include "VException.h"

#include <QLoggingCategory>

Q_LOGGING_CATEGORY(lcQuickSetDlg, "lumo.quickset")

namespace {

using namespace QuickSetTesti;

// Both texts are escaped because a name may hold characters such as < or &, which would otherwise
// be read as markup.
QString qsBlock(int label, const QString &value)
{
    return QStringLiteral("<LineBreak/><Bold>") + CMarkupText::Escape(Testo(label)) + QStringLiteral("</Bold><LineBreak/><Italic>")
        + CMarkupText::Escape(value) + QStringLiteral("</Italic>");
}

} // namespace

// The tree is given the addresses of the file's lists, so m_file has to stay declared before
// m_tree: members are built in the order of their declaration.
CImportExportQSModel::CImportExportQSModel(CLumoServerApp *app, const QString &path, int esporta)
    : m_pApp(app)
    , m_file(app, path, esporta)
    , m_tree(&m_file.GetElementi(), &m_file.GetTipi())
    , m_arts(this)
    , m_caps(this)
    , m_sics(this)
    , m_mans(this)
{
}

CImportExportQSModel::~CImportExportQSModel() = default;

int CImportExportQSModel::Load()
{
    const int result = m_file.LoadInfos();
    // The tree is refilled after a refused file too. Nothing was kept then, so the grid ends up
    // empty instead of showing earlier content.
    FillTypesTree();
    return result;
}

void CImportExportQSModel::FillTypesTree()
{
    // Row numbers belong to the grid content about to be replaced, so no row is current until
    // OnSetRow names one.
    m_row = -1;
    m_tree.RemoveAll();
    m_tree.SetArrays(&m_file.GetElementi(), &m_file.GetTipi());
    QList<CTreeElemsGroupInfo *> &strategies = m_tree.GetStrategies();
    // The list holds plain pointers to members of this object, so clearing it frees nothing. It
    // keeps a second fill from appending the same four levels again.
    strategies.clear();
    strategies << &m_categoria << &m_famiglia << &m_tipo << &m_elemento;
    for (int i = 0; i < m_file.GetElementi().size(); ++i) {
        try {
            m_tree.AddElem(i);
        } catch (const VException &e) {
            // That element stays out; the others go on.
            e.ReportError();
        }
    }
    // The grid copies captions and flags out of the nodes, so the tree has to be finished before
    // the grid is filled.
    m_tree.Finish();
    m_grid.Fill(m_tree, m_file.IsExport());
    ShowMarkupDetails(Testo(Dettagli), QStringLiteral("<LineBreak/><Italic>") + CMarkupText::Escape(Testo(NessunDettaglio))
                                           + QStringLiteral("</Italic>"));
}

// Goes from the grid row to its tree node and from there to an element index. The three numbers
// may already be set when the result is false, while the record is written only on success, so
// callers must go by the result.
bool CImportExportQSModel::GetRowElemInfo(int row, CQrzElemInfo &record, int &kind, int &index, int &second) const
{
    kind = index = second = 0;
    if (row < 0 || row >= m_grid.GetRowCount())
        return false;
    const int node = m_grid.GetRow(row).node;
    if (!m_tree.IsValid(node) || !m_tree.GetInfo(node).strategy)
        return false;
    kind = m_tree.GetKind(node);
    index = m_tree.GetInfo(node).elemIndex;
    second = m_tree.GetInfo(node).catIndex;
    if (kind < 1 || kind > 6 || index < 0 || index >= m_file.GetElementi().size())
        return false;
    const CQrzElemInfo &elem = m_file.GetElementi().at(index);
    // Kinds other than 5 are answered with the element itself. A type's record is the one in the
    // type map under the element's typeKey; an empty or unknown key makes the row unusable.
    if (kind != 5) {
        record = elem;
        return true;
    }
    if (elem.typeKey.isEmpty())
        return false;
    const auto it = m_file.GetTipi().constFind(elem.typeKey);
    if (it == m_file.GetTipi().constEnd())
        return false;
    record = it.value();
    return true;
}

QString CImportExportQSModel::RowBody(const CRevitTipiGrid::RowData &row, const CQrzElemInfo &record) const
{
    QString body;
    switch (row.kind) {
    case 3: {
        QStringList names;
        for (const auto &cat : record.revitCats)
            names << cat.name;
        if (!names.isEmpty())
            body = qsBlock(LabelCategoria, names.join(QStringLiteral(" - ")));
        break;
    }
    case 4:
        if (!record.family.isEmpty())
            body = qsBlock(LabelFamiglia, record.family);
        break;
    case 5: {
        if (!record.name.isEmpty())
            body = qsBlock(LabelTipo, record.name) + QStringLiteral("<LineBreak/>");
        if (row.has[0] || row.has[1] || row.has[2] || row.has[3]) {
            body += QStringLiteral("<LineBreak/><Bold>") + CMarkupText::Escape(Testo(DatiAssociati)) + QStringLiteral("</Bold>");
            // The four label texts follow each other from DatoArticoli in the order of has, so k =
            // 2 shows the text DatoArticoli + 2, safety. Both orders have to change together.
            for (int k = 0; k < CImportExportQS::kKinds; ++k)
                if (row.has[k])
                    body += QStringLiteral("<LineBreak/><Italic>") + CMarkupText::Escape(Testo(DatoArticoli + k))
                        + QStringLiteral("</Italic>");
        }
        break;
    }
    default:
        break;
    }
    return body;
}

void CImportExportQSModel::OnSetRow(int row)
{
    CQrzElemInfo record;
    int kind = 0, index = 0, second = 0;
    // A row without a record leaves the current row, the details and the pickers as they were.
    if (!GetRowElemInfo(row, record, kind, index, second))
        return;
    // Set before the pickers are refreshed, because GetSelectedElemInfo answers them from m_row.
    m_row = row;
    const QString body = RowBody(m_grid.GetRow(row), record);
    ShowMarkupDetails(Testo(Dettagli), &body);
    m_arts.SetTypesRow(row);
    m_caps.UpdateSelection();
    m_sics.UpdateSelection();
    m_mans.UpdateSelection();
}

QString CImportExportQSModel::GetTargetPath(QObject *parent)
{
    if (!m_file.IsExport())
        return m_file.GetTargetPath();
    VArchiviImportExport dialog(0, parent);
    CImportExportQS::AddFileType(dialog);
    // A cancelled dialog gives an empty path, which makes OnSave return 0 before anything is
    // written.
    return dialog.DoModal() != VArchiviImportExport::IDCANCEL ? dialog.GetPathName() : QString();
}

int CImportExportQSModel::OnSave(QObject *parent)
{
    qCInfo(lcQuickSetDlg).noquote() << QStringLiteral("%1: OK pressed").arg(m_file.MethodName());
    const QString target = GetTargetPath(parent);
    if (target.isEmpty()) {
        qCInfo(lcQuickSetDlg).noquote()
            << QStringLiteral("%1: the file dialog was cancelled; the quick-set dialog stays open").arg(m_file.MethodName());
        return 0;
    }
    const int written = m_file.Save(target, m_grid.GetChosenRows(m_tree));
    // A failed write leaves the result code as it was, so the user can try again from the open
    // dialog.
    if (written)
        m_nResult = 1;
    return written;
}

void CImportExportQSModel::OnCancel()
{
    qCInfo(lcQuickSetDlg).noquote() << QStringLiteral("%1: cancel pressed; nothing written").arg(m_file.MethodName());
    m_nResult = 0;
}

bool CImportExportQSModel::GetSelectedElemInfo(CQrzElemInfo &record, int &kind) const
{
    int index = 0, second = 0;
    // On a category or family row the record is filled although the result is false, since only a
    // type counts as a selection here.
    return GetRowElemInfo(m_row, record, kind, index, second) && kind == KindTipo;
}

// An id that is not in the list gives an empty name.
QString CImportExportQSModel::GetFaseName(const QString &id) const
{
    for (const auto &f : m_file.GetFasi().infos)
        if (f.id == id)
            return f.name;
    return {};
}

QString CImportExportQSModel::GetLivelloName(const QString &id) const
{
    for (const auto &l : m_file.GetLivelli().infos)
        if (l.id == id)
            return l.name;
    return {};
}

void CImportExportQSModel::SetDetails(const QString &markup)
{
    // The text is stored before the listener is called, so that GetDetails already returns the new
    // text from inside the callback. The callback may be unset, and calling an empty std::function
    // would throw.
    m_details = markup;
    if (onDetails)
        onDetails(markup);
}

void CImportExportQSModel::ShowMarkupDetails(const QString &title, const QString *body)
{
    SetDetails(CAssignDataDetails::Markup(title, body));
}

void CImportExportQSModel::ShowMarkupDetails(const QString &title, const QString &body)
{
    ShowMarkupDetails(title, &body);
}

void CImportExportQSModel::ShowMarkupDetails(const QString &title, const QStringList &bodies)
{
    SetDetails(CAssignDataDetails::Markup(title, bodies));
}

VdbDatabase *CImportExportQSModel::GetBancaDatiDatabase(quint8 bancaDati)
{
    // Without an application the result is null, which callers have to expect.
    return m_pApp ? m_pApp->GetBancaDatiDatabase(bancaDati) : nullptr;
}
