#pragma once
#include <QPoint>

class QTreeWidget;
class QTreeWidgetItem;

// The line whose check box lies under the point (viewport coordinates) of
// a tree of lines with check boxes; null elsewhere.
QTreeWidgetItem *VFilterCheckHit(QTreeWidget *tree, const QPoint &point);
