#pragma once
#include <QModelIndex>

class QPoint;
class QTreeView;

// Tree commands of the foundation library over a tree view. An invalid
// index stands for the whole tree.
void VTreeExpand(QTreeView *tree, const QModelIndex &index, bool recursive);
void VTreeCollapse(QTreeView *tree, const QModelIndex &index, bool recursive);
// While something is dragged over the tree: scrolls one line when the point
// (viewport coordinates) is near the top or bottom edge and returns the
// item under the point (invalid when none).
QModelIndex VTreeScroll(QTreeView *tree, const QPoint &point);
