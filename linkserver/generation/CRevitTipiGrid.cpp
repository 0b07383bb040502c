/*
 * Presents the element tree as a Qt item model over one flat list of rows. AddNode copies the
 * nodes into m_rows, where parents and children refer to each other by position, and a model index
 * carries that position as its internal id, which is how data, flags and setData find their row.
 * The ticks live in the rows, so each Fill starts again with the boxes ticked. GetChosenRows turns
 * the ticked types into the rows to write, asking the tree once more for the element behind each.
 */
#include "CRevitTipiGrid.h"
#include "QuickSetTesti_p.h"

#include "CTreeElemsTree.h"
#include "VRegistry.h"

#include <QStringList>

namespace {
// Where the grids keep their column layouts.
const QString kLayoutSection = QStringLiteral("VGridLayout");
} // namespace

CRevitTipiGrid::CRevitTipiGrid(QObject *parent)
    : QAbstractItemModel(parent)
{
}

CRevitTipiGrid::~CRevitTipiGrid() = default;

void CRevitTipiGrid::Clear()
{
    beginResetModel();
    m_rows.clear();
    m_top.clear();
    endResetModel();
}

void CRevitTipiGrid::Fill(const CTreeElemsTree &tree, bool esporta)
{
    // The internal ids held by views are positions in m_rows and lose their meaning once the list
    // is rebuilt, so the whole change is announced as a reset.
    beginResetModel();
    m_rows.clear();
    m_top.clear();
    m_bExport = esporta;
    for (int node = tree.GetFirstChild(CTreeElemsTree::kRoot); node != CTreeElemsTree::kNone; node = tree.GetNextSibling(node))
        AddNode(tree, node, -1);
    endResetModel();
    // The titles of the check columns depend on the mode just set, so the views are told to ask
    // for them again.
    emit headerDataChanged(Qt::Horizontal, ColArticoli, ColManutenzione);
}

// Appends the node and then its subtree, depth first. A category with one family of two types
// gives rows 0, 1, 2 and 3 with the parents -1, 0, 1 and 1.
void CRevitTipiGrid::AddNode(const CTreeElemsTree &tree, int node, int parentRow)
{
    RowData row;
    int kind = 0;
    tree.GetNodeInfo(node, kind, row.caption, row.has[0], row.has[1], row.has[2], row.has[3]);
    // Elements are not shown, nor anything below them.
    if (kind == 6 || kind == 0)
        return;
    row.node = node;
    row.kind = kind;
    row.parent = parentRow;
    // The position is kept, not a reference: the calls for the children append to m_rows, which
    // may move the rows in memory.
    const int at = int(m_rows.size());
    m_rows.append(row);
    (parentRow < 0 ? m_top : m_rows[parentRow].children).append(at);
    for (int child = tree.GetFirstChild(node); child != CTreeElemsTree::kNone; child = tree.GetNextSibling(child))
        AddNode(tree, child, at);
}

bool CRevitTipiGrid::SetKind(int row, int kind, bool on)
{
    if (row < 0 || row >= m_rows.size() || kind < 0 || kind >= CImportExportQS::kKinds)
        return false;
    RowData &r = m_rows[row];
    if (r.kind != 5 || !r.has[kind])
        return false;
    r.kinds[kind] = on ? 1 : 0;
    // A kind's column is ColArticoli + kind, so kind 2 repaints column 3, ColSicurezza.
    const QModelIndex cell = IndexOfRow(row, ColArticoli + kind);
    emit dataChanged(cell, cell, {Qt::CheckStateRole});
    return true;
}

// The tree must be the one the last Fill read, unchanged since, because the rows keep only node
// numbers.
QList<CImportExportQS::Riga> CRevitTipiGrid::GetChosenRows(const CTreeElemsTree &tree) const
{
    QList<CImportExportQS::Riga> out;
    // The rows are stored in display order already.
    for (const RowData &r : m_rows) {
        if (r.kind != 5)
            continue;
        // Held and ticked must meet in the same kind. With has {1,0,0,0} and kinds {0,1,1,1} the
        // type is left out, since the remaining ticks belong to kinds without a box.
        bool any = false;
        for (int k = 0; k < CImportExportQS::kKinds; ++k)
            any = any || (r.has[k] && r.kinds[k]);
        if (!any)
            continue;
        const CQrzElemInfo *elem = tree.GetElem(r.node);
        if (!elem || elem->typeKey.isEmpty() || !tree.GetTipi() || !tree.GetTipi()->contains(elem->typeKey))
            continue;
        CImportExportQS::Riga riga;
        riga.elemento = tree.GetInfo(r.node).elemIndex;
        // A kind without items keeps its box's state: ticked, it writes the
        // type's (empty) text too.
        for (int k = 0; k < CImportExportQS::kKinds; ++k)
            riga.kinds[k] = r.kinds[k] != 0;
        out.append(riga);
    }
    return out;
}

// The position in m_rows is not the row number Qt expects, which counts among siblings. If rows 2
// and 3 are the children of row 1, row 3 gets the Qt row 1 and the internal id 3. A position out
// of range, such as the parent -1, gives the invalid index.
QModelIndex CRevitTipiGrid::IndexOfRow(int row, int column) const
{
    if (row < 0 || row >= m_rows.size())
        return {};
    const RowData &r = m_rows.at(row);
    const QList<int> &siblings = r.parent < 0 ? m_top : m_rows.at(r.parent).children;
    return createIndex(int(siblings.indexOf(row)), column, quintptr(row));
}

int CRevitTipiGrid::RowOf(const QModelIndex &index) const
{
    // An index of another model is refused, since its internal id says nothing about m_rows.
    return index.isValid() && index.model() == this ? int(index.internalId()) : -1;
}

QModelIndex CRevitTipiGrid::index(int row, int column, const QModelIndex &parent) const
{
    if (column < 0 || column >= ColumnCount)
        return {};
    // A valid parent has to be an index of this model: for a foreign one RowOf gives -1, which
    // at() does not accept.
    const QList<int> &children = parent.isValid() ? m_rows.at(RowOf(parent)).children : m_top;
    if (row < 0 || row >= children.size())
        return {};
    return createIndex(row, column, quintptr(children.at(row)));
}

QModelIndex CRevitTipiGrid::parent(const QModelIndex &child) const
{
    const int row = RowOf(child);
    if (row < 0)
        return {};
    // A top row has the parent -1 and so gets the invalid index, Qt's root. Other parents are
    // given in column 0, the column under which rowCount reports children.
    return IndexOfRow(m_rows.at(row).parent);
}

int CRevitTipiGrid::rowCount(const QModelIndex &parent) const
{
    if (!parent.isValid())
        return int(m_top.size());
    return parent.column() == 0 ? int(m_rows.at(RowOf(parent)).children.size()) : 0;
}

int CRevitTipiGrid::columnCount(const QModelIndex &) const
{
    return ColumnCount;
}

bool CRevitTipiGrid::HasBox(const QModelIndex &index) const
{
    const int row = RowOf(index);
    // The column is tested before it is used: the name column would give the position -1 in has.
    if (row < 0 || index.column() < ColArticoli)
        return false;
    const RowData &r = m_rows.at(row);
    return r.kind == 5 && r.has[index.column() - ColArticoli];
}

QVariant CRevitTipiGrid::data(const QModelIndex &index, int role) const
{
    const int row = RowOf(index);
    if (row < 0)
        return {};
    const RowData &r = m_rows.at(row);
    switch (role) {
    case Qt::DisplayRole:
        return index.column() == ColNome ? QVariant(r.caption) : QVariant();
    case Qt::CheckStateRole:
        // An empty value, not Unchecked, is what keeps a view from drawing a box in this cell.
        if (!HasBox(index))
            return {};
        return r.kinds[index.column() - ColArticoli] ? Qt::Checked : Qt::Unchecked;
    case KindRole:
        return r.kind;
    case RowRole:
        return row;
    default:
        return {};
    }
}

bool CRevitTipiGrid::setData(const QModelIndex &index, const QVariant &value, int role)
{
    if (role != Qt::CheckStateRole || !HasBox(index))
        return false;
    // Any state other than Qt::Checked clears the box. SetKind also sends the change signal, so
    // none is needed here.
    return SetKind(RowOf(index), index.column() - ColArticoli, value.toInt() == Qt::Checked);
}

Qt::ItemFlags CRevitTipiGrid::flags(const QModelIndex &index) const
{
    if (RowOf(index) < 0)
        return Qt::NoItemFlags;
    Qt::ItemFlags f = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    if (HasBox(index))
        f |= Qt::ItemIsUserCheckable;
    return f;
}

QVariant CRevitTipiGrid::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || (role != Qt::DisplayRole && role != Qt::ToolTipRole) || section < 0
        || section >= ColumnCount)
        return {};
    using namespace QuickSetTesti;
    if (section == ColNome)
        return Testo(ColonnaNome);
    // The titles are short ("Exp. Articoli"); the tip says in words what a
    // tick of the column does.
    if (role == Qt::ToolTipRole)
        return Testo((m_bExport ? SuggerimentoExp : SuggerimentoImp) + section - ColArticoli);
    // The texts of a set follow each other in column order: column 4 in export mode reads
    // ColonnaExp + 3.
    return Testo((m_bExport ? ColonnaExp : ColonnaImp) + section - ColArticoli);
}

// The widths 180 and 60 are stored as "201:180:0,202:60:0". Widths beyond the last column are
// dropped, and the third field is written as 0.
void CRevitTipiGrid::SaveLayout(const QList<int> &widths)
{
    QStringList parts;
    for (int c = 0; c < widths.size() && c < ColumnCount; ++c)
        parts << QStringLiteral("%1:%2:0").arg(ColumnId(c)).arg(widths.at(c));
    VRegistry().WriteProfileString(kLayoutSection, LayoutName(), parts.join(QLatin1Char(',')));
}

QList<int> CRevitTipiGrid::LoadLayout()
{
    const QString text = VRegistry().GetProfileString(kLayoutSection, LayoutName());
    if (text.isEmpty())
        return {};
    QList<int> widths(ColumnCount, 0);
    // Each entry is placed by its id, not by its order: "202:60:0" sets column 1 to 60. A missing
    // field reads as an empty text, which fails the number conversion, so a short entry is passed
    // over. Widths from 1 to 9999 are accepted.
    for (const QString &part : text.split(QLatin1Char(','), Qt::SkipEmptyParts)) {
        const QStringList f = part.split(QLatin1Char(':'));
        bool idOk = false;
        bool widthOk = false;
        const int column = f.value(0).toInt(&idOk) - ColumnId(0);
        const int width = f.value(1).toInt(&widthOk);
        // A damaged entry keeps the column's own width.
        if (idOk && widthOk && column >= 0 && column < ColumnCount && width > 0 && width < 10000)
            widths[column] = width;
    }
    return widths;
}
