/*
 * Keeps a tree of items in one flat vector and presents it to Qt views. A handle is the item's
 * place in the vector plus one, and each model index carries it as its internal id, so IndexOf and
 * ItemOf translate between the two. Deleting a single item only marks its node dead, which keeps
 * the other handles valid until DeleteAllItems empties the vector. Each node also stores its row,
 * which must agree with its place in the parent's child list.
 */
#include "CPageTreeModel.h"

#include <QItemSelectionModel>


CPageTreeModel::CPageTreeModel(QObject *parent)
    : QAbstractItemModel(parent)
    , m_selection(new QItemSelectionModel(this, this))
{
}

CPageTreeModel::~CPageTreeModel() = default;

bool CPageTreeModel::IsItem(int item) const
{
    // Handles count from 1, so 0 fails here, as does a deleted item whose node is still in the
    // vector.
    return item >= 1 && size_t(item) <= m_nodes.size() && m_nodes[size_t(item - 1)].alive;
}

int CPageTreeModel::RowOf(int item) const
{
    // Does not check the handle; callers test it with IsItem first.
    return m_nodes[size_t(item - 1)].row;
}

int CPageTreeModel::InsertItem(int parent, const QString &text, int image, qint64 data)
{
    // An unknown or deleted parent puts the item at top level.
    if (parent != 0 && !IsItem(parent))
        parent = 0;
    const int row = int(ChildrenOf(parent).size());
    // Views must hear of the new row before the child list grows; the row is the old child count,
    // so a third child gets row 2.
    beginInsertRows(IndexOf(parent), row, row);
    Node node;
    node.text = text;
    node.image = image;
    node.data = data;
    node.parent = parent;
    node.row = row;
    m_nodes.push_back(std::move(node));
    const int handle = int(m_nodes.size());
    // The child list is looked up again after push_back, because growing m_nodes may move the
    // nodes and leave earlier references dangling.
    ChildrenOf(parent).push_back(handle);
    ++m_count;
    endInsertRows();
    return handle;
}

void CPageTreeModel::DeleteAllItems()
{
    beginResetModel();
    // Handles start again at 1 after this, so one kept from before may name a different item.
    m_nodes.clear();
    m_roots.clear();
    m_count = 0;
    m_dropHilite = 0;
    endResetModel();
}

void CPageTreeModel::DeleteItem(int item)
{
    // Nested items and items with children are silently left alone; a deletion therefore never
    // orphans a child.
    if (!IsItem(item) || m_nodes[size_t(item - 1)].parent != 0 || !m_nodes[size_t(item - 1)].children.empty())
        return;
    const int row = RowOf(item);
    beginRemoveRows(QModelIndex(), row, row);
    m_roots.erase(m_roots.begin() + row);
    // Later roots move up one row. With roots 1, 2, 3, deleting 2 leaves 1, 3, and item 3 goes
    // from row 2 to row 1.
    for (size_t r = size_t(row); r < m_roots.size(); ++r)
        m_nodes[size_t(m_roots[r] - 1)].row = int(r);
    // The node keeps its slot, since erasing it would shift the handles of all later items.
    m_nodes[size_t(item - 1)].alive = false;
    --m_count;
    if (m_dropHilite == item)
        m_dropHilite = 0;
    endRemoveRows();
}

int CPageTreeModel::GetParentItem(int item) const
{
    return IsItem(item) ? m_nodes[size_t(item - 1)].parent : 0;
}

int CPageTreeModel::GetChildItem(int item) const
{
    if (item != 0 && !IsItem(item))
        return 0;
    const std::vector<int> &children = ChildrenOf(item);
    return children.empty() ? 0 : children.front();
}

int CPageTreeModel::GetNextSiblingItem(int item) const
{
    if (!IsItem(item))
        return 0;
    const std::vector<int> &siblings = ChildrenOf(m_nodes[size_t(item - 1)].parent);
    const size_t row = size_t(RowOf(item));
    return row + 1 < siblings.size() ? siblings[row + 1] : 0;
}

int CPageTreeModel::GetPosition(int item) const
{
    return IsItem(item) ? RowOf(item) : -1;
}

QString CPageTreeModel::GetItemText(int item) const
{
    return IsItem(item) ? m_nodes[size_t(item - 1)].text : QString();
}

int CPageTreeModel::GetItemImage(int item) const
{
    return IsItem(item) ? m_nodes[size_t(item - 1)].image : 0;
}

qint64 CPageTreeModel::GetItemData(int item) const
{
    return IsItem(item) ? m_nodes[size_t(item - 1)].data : 0;
}

void CPageTreeModel::SetItemData(int item, qint64 data)
{
    if (IsItem(item))
        m_nodes[size_t(item - 1)].data = data;
}

int CPageTreeModel::GetCaretItem() const
{
    return ItemOf(m_selection->currentIndex());
}

void CPageTreeModel::SelectItem(int item)
{
    const QModelIndex index = IndexOf(item);
    if (!index.isValid())
        return;
    // Moves the caret and replaces the whole choice with this one item.
    m_selection->setCurrentIndex(index, QItemSelectionModel::ClearAndSelect);
}

QList<int> CPageTreeModel::GetChosenItems() const
{
    QList<int> out;
    for (const QModelIndex &index : m_selection->selectedIndexes())
        if (const int item = ItemOf(index))
            out << item;
    return out;
}

void CPageTreeModel::ClearChosen()
{
    // Clears the choice but leaves the current index, so the caret item stays.
    m_selection->clearSelection();
}

void CPageTreeModel::SetDropHiliteItem(int item)
{
    if (item == m_dropHilite)
        return;
    const QModelIndex before = IndexOf(m_dropHilite);
    // Changed before either signal, so a view that asks again for the old item already gets false.
    // An unknown handle clears the highlight.
    m_dropHilite = IsItem(item) ? item : 0;
    if (before.isValid())
        emit dataChanged(before, before, {DropHiliteRole});
    const QModelIndex after = IndexOf(m_dropHilite);
    if (after.isValid())
        emit dataChanged(after, after, {DropHiliteRole});
}

QModelIndex CPageTreeModel::IndexOf(int item) const
{
    if (!IsItem(item))
        return {};
    return createIndex(RowOf(item), 0, quintptr(item));
}

int CPageTreeModel::ItemOf(const QModelIndex &index) const
{
    if (!index.isValid() || index.model() != this)
        return 0;
    const int item = int(index.internalId());
    // An index kept since before a deletion may still carry a dead handle, which becomes 0.
    return IsItem(item) ? item : 0;
}

QModelIndex CPageTreeModel::index(int row, int column, const QModelIndex &parent) const
{
    if (column != 0 || row < 0)
        return {};
    const int p = ItemOf(parent);
    // ItemOf gives 0 for the root and for a stale or foreign index alike; only an invalid parent
    // means the root, so the others must not be given the top-level items.
    if (parent.isValid() && !p)
        return {};
    const std::vector<int> &children = ChildrenOf(p);
    return size_t(row) < children.size() ? createIndex(row, 0, quintptr(children[size_t(row)])) : QModelIndex();
}

QModelIndex CPageTreeModel::parent(const QModelIndex &child) const
{
    // A top-level item has parent 0, for which IndexOf returns the invalid index that Qt takes as
    // the root.
    return IndexOf(GetParentItem(ItemOf(child)));
}

int CPageTreeModel::rowCount(const QModelIndex &parent) const
{
    if (parent.column() > 0)
        return 0;
    const int p = ItemOf(parent);
    if (parent.isValid() && !p)
        return 0;
    return int(ChildrenOf(p).size());
}

int CPageTreeModel::columnCount(const QModelIndex &) const
{
    return 1;
}

QVariant CPageTreeModel::data(const QModelIndex &index, int role) const
{
    const int item = ItemOf(index);
    if (!item)
        return {};
    const Node &n = m_nodes[size_t(item - 1)];
    switch (role) {
    case Qt::DisplayRole:
    case Qt::ToolTipRole: return n.text;
    case ImageRole: return n.image;
    case DataRole: return n.data;
    case DropHiliteRole: return item == m_dropHilite;
    default: return {};
    }
}

Qt::ItemFlags CPageTreeModel::flags(const QModelIndex &index) const
{
    // The invalid index stands for the empty area of the view, which accepts drops too.
    if (!index.isValid())
        return Qt::ItemIsDropEnabled;
    return Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsDragEnabled | Qt::ItemIsDropEnabled;
}
