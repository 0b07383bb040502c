#pragma once
// The assign-data dialog on the demo data banks and a copy of the demo
// exchange file, and the ways a test finds its way in the element tree.
#include "AssignFixture.h"
#include "DemoBanks.h"

#include "CAssignDataDlg.h"
#include "CShortcutPaneElems.h"
#include "CTreeCtrlElementi.h"

#include <QAbstractItemModel>
#include <QPointer>
#include <QTest>

namespace dialogfixture {

// A copy of the demo exchange file that the dialog may rewrite or delete.
inline QString exchangeCopy(const DemoBanks &banks, const QString &name = QStringLiteral("elementi-copia.txt"))
{
    const QString path = banks.path(name);
    QFile::remove(path);
    QFile::copy(DemoData::ElementiFile(banks.path(QString())), path);
    QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner);
    return path;
}

// The first item below parent (in pre-order) whose text starts so.
inline QModelIndex findItem(const QAbstractItemModel *model, const QString &start, const QModelIndex &parent = {})
{
    for (int r = 0; r < model->rowCount(parent); ++r) {
        const QModelIndex index = model->index(r, 0, parent);
        if (index.data().toString().startsWith(start))
            return index;
        const QModelIndex below = findItem(model, start, index);
        if (below.isValid())
            return below;
    }
    return {};
}

// A point of an item that the tree shows: a label wider than the tree
// runs on past its right edge.
inline QPoint itemPoint(const QTreeView *tree, const QModelIndex &index)
{
    return tree->visualRect(index).intersected(tree->viewport()->rect()).center();
}

// Clicks an item of a tree, opening its parents first.
inline void clickItem(QTreeView *tree, const QModelIndex &index)
{
    tree->scrollTo(index);
    QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, itemPoint(tree, index));
}

} // namespace dialogfixture
