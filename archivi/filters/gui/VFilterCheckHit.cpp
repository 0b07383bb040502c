#include "VFilterCheckHit_p.h"
#include <QStyle>
#include <QTreeWidget>

// Asks the widget style where the check box lies within the line, so the hit area follows the
// style in use.
QTreeWidgetItem *VFilterCheckHit(QTreeWidget *tree, const QPoint &point)
{
    QTreeWidgetItem *line = tree->itemAt(point);
    if (!line)
        return nullptr;
    QStyleOptionViewItem option;
    option.initFrom(tree);
    option.rect = tree->visualItemRect(line);
    option.features |= QStyleOptionViewItem::HasCheckIndicator;
    const QRect box = tree->style()->subElementRect(QStyle::SE_ItemViewItemCheckIndicator, &option, tree);
    return box.contains(point) ? line : nullptr;
}
