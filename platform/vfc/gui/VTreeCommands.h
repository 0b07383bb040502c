#pragma once
#include "vfc_gui_export.h"
#include <QModelIndex>

class QPoint;
class QTreeView;

// Tree commands of the foundation library over a tree view. An invalid
// index stands for the whole tree.
VFC_GUI_EXPORT void VTreeExpand(QTreeView *tree, const QModelIndex &index, bool recursive);
VFC_GUI_EXPORT void VTreeCollapse(QTreeView *tree, const QModelIndex &index, bool recursive);
// While something is dragged over the tree: scrolls one line when the point
// (viewport coordinates) is near the top or bottom edge and returns the
// item under the point (invalid when none).
VFC_GUI_EXPORT QModelIndex VTreeScroll(QTreeView *tree, const QPoint &point);
