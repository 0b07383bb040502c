/*
 * Answers a Qt view straight from the grouping tree, with the node number carried in each index's
 * internal id. An invalid index stands for the root in both directions. Rows come from the
 * numbering made by the tree's Finish, so that has to run before a view reads the model.
 */
#include "CTreeElemsItemModel.h"
#include "CTreeElemsTree.h"

// Keeps a reference only, so the tree must outlive the model.
CTreeElemsItemModel::CTreeElemsItemModel(const CTreeElemsTree &tree, QObject *parent)
    : QAbstractItemModel(parent)
    , m_tree(tree)
{
}

QModelIndex CTreeElemsItemModel::IndexOf(int node) const
{
    if (!m_tree.IsValid(node) || node == CTreeElemsTree::kRoot)
        return {};
    return createIndex(m_tree.GetRow(node), 0, quintptr(node));
}

int CTreeElemsItemModel::NodeOf(const QModelIndex &index) const
{
    return index.isValid() ? int(index.internalId()) : CTreeElemsTree::kRoot;
}

QModelIndex CTreeElemsItemModel::index(int row, int column, const QModelIndex &parent) const
{
    if (column != 0)
        return {};
    const int child = m_tree.GetChild(NodeOf(parent), row);
    return child == CTreeElemsTree::kNone ? QModelIndex() : createIndex(row, 0, quintptr(child));
}

QModelIndex CTreeElemsItemModel::parent(const QModelIndex &child) const
{
    if (!child.isValid())
        return {};
    // The parent of a top-level node is the root, for which IndexOf gives the invalid index Qt
    // expects.
    return IndexOf(m_tree.GetParent(NodeOf(child)));
}

int CTreeElemsItemModel::rowCount(const QModelIndex &parent) const
{
    // By Qt's convention only column 0 has children; the invalid index has column -1 and so passes
    // on to the root.
    if (parent.column() > 0)
        return 0;
    return m_tree.GetChildCount(NodeOf(parent));
}

int CTreeElemsItemModel::columnCount(const QModelIndex &) const
{
    return 1;
}

bool CTreeElemsItemModel::hasChildren(const QModelIndex &parent) const
{
    return rowCount(parent) > 0;
}

QVariant CTreeElemsItemModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid())
        return {};
    const int node = NodeOf(index);
    switch (role) {
    case Qt::DisplayRole:
    case Qt::ToolTipRole:
        return m_tree.GetNodeText(node);
    case NodeRole:
        return node;
    case KindRole:
        return m_tree.GetKind(node);
    case MarksRole: {
        int kind = 0;
        QString caption;
        int art = 0;
        int cap = 0;
        int sic = 0;
        int man = 0;
        m_tree.GetNodeInfo(node, kind, caption, art, cap, sic, man);
        // The marks add up: articles and safety give 1 | 4 = 5. Group nodes other than types give
        // 0.
        return (art ? MarkArt : 0) | (cap ? MarkCap : 0) | (sic ? MarkSic : 0) | (man ? MarkMan : 0);
    }
    default:
        return {};
    }
}

Qt::ItemFlags CTreeElemsItemModel::flags(const QModelIndex &index) const
{
    return index.isValid() ? Qt::ItemIsEnabled | Qt::ItemIsSelectable : Qt::NoItemFlags;
}
