/*
 * Expands, collapses and drag-scrolls a tree view, each call working on the view's present state
 * and keeping none of its own. A null tree is tolerated throughout.
 */
#include "VTreeCommands.h"

#include "VTreeScrollStep.h"

#include <QScrollBar>
#include <QTreeView>

namespace {

// Works depth first, children before their parent, and leaves index itself to the caller. Rows
// without children are skipped.
void collapseBelow(QTreeView *tree, const QModelIndex &index)
{
    const QAbstractItemModel *model = tree->model();
    const int rows = model->rowCount(index);
    for (int r = 0; r < rows; ++r) {
        const QModelIndex child = model->index(r, 0, index);
        if (model->hasChildren(child)) {
            collapseBelow(tree, child);
            tree->collapse(child);
        }
    }
}

} // namespace

void VTreeExpand(QTreeView *tree, const QModelIndex &index, bool recursive)
{
    if (!tree || !tree->model())
        return;
    // For the whole tree only the recursive form acts; without it the call does nothing.
    if (!index.isValid()) {
        if (recursive)
            tree->expandAll();
        return;
    }
    if (recursive)
        tree->expandRecursively(index);
    else
        tree->expand(index);
}

void VTreeCollapse(QTreeView *tree, const QModelIndex &index, bool recursive)
{
    if (!tree || !tree->model())
        return;
    if (!index.isValid()) {
        if (recursive)
            tree->collapseAll();
        return;
    }
    if (recursive)
        collapseBelow(tree, index);
    tree->collapse(index);
}

QModelIndex VTreeScroll(QTreeView *tree, const QPoint &point)
{
    if (!tree)
        return QModelIndex();
    QWidget *viewport = tree->viewport();
    const QModelIndex first = tree->indexAt(QPoint(0, 0));
    // The top visible row gives the line height; an empty tree falls back to the font's.
    const int line = first.isValid() ? tree->visualRect(first).height() : tree->fontMetrics().height();
    const int step = VTreeScrollStep(point.y(), viewport->height(), qMax(4, line));
    if (step != 0 && point.x() >= 0 && point.x() < viewport->width()) {
        QScrollBar *bar = tree->verticalScrollBar();
        bar->setValue(bar->value() + step * bar->singleStep());
    }
    // Looked up after the scrolling, so the result is the item now under the point.
    return tree->indexAt(point);
}
