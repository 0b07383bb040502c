/*
 * Searches an item model for an id without recursion: the rows of one parent are compared before
 * any of their own children.
 */
#include "TreeFindData.h"

#include <QAbstractItemModel>
#include <QList>

QModelIndex TreeFindData(const QAbstractItemModel &tree, const QModelIndex &start, long data, int role)
{
    QList<QModelIndex> stack{start};
    while (!stack.isEmpty()) {
        const QModelIndex parent = stack.takeLast();
        const int rows = tree.rowCount(parent);
        for (int r = 0; r < rows; ++r) {
            const QModelIndex child = tree.index(r, 0, parent);
            const QVariant value = child.data(role);
            // An item without the role would convert to 0 and match a search for 0, hence the
            // validity test.
            if (value.isValid() && value.toLongLong() == data)
                return child;
            // Taken from the end, so the last sibling's children are searched first.
            if (tree.hasChildren(child))
                stack.append(child);
        }
    }
    return {};
}
