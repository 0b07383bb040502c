/*
 * Shows a tree of VArchiviCheckNode as tree items and sends clicks on the boxes to the logic. The
 * items hold plain pointers to the nodes, so the nodes must outlive them, and Show must run again
 * once the nodes are rebuilt. The node's state is the one that counts: onChanged passes a click to
 * m_onClick, then Refresh copies the states back to the boxes. m_updating is set while the widget
 * changes items itself, since that raises itemChanged too.
 */
#include "VArchiviCheckTreeWidget.h"
#include "VArchiviTypeIcon.h"

#include "VArchiviImages.h"
#include "VArchiviResource.h"

#include <QApplication>
#include <QDir>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QPushButton>
#include <QStyle>

namespace {
constexpr int kNodeRole = Qt::UserRole + 1;
}

VArchiviCheckTreeWidget::VArchiviCheckTreeWidget(bool checkBoxes, QWidget *parent)
    : QTreeWidget(parent), m_checkBoxes(checkBoxes)
{
    setHeaderHidden(true);
    setColumnCount(1);
    header()->setStretchLastSection(true);
    connect(this, &QTreeWidget::itemChanged, this, &VArchiviCheckTreeWidget::onChanged);
}

QIcon VArchiviCheckTreeWidget::ImageIcon(int image)
{
    QStyle *style = QApplication::style();
    switch (image) {
    case imageDiskFolder:
    case imageFolder:
        return style->standardIcon(QStyle::SP_DirIcon);
    case imageJob:
        return VArchiviJobIcon();
    case imageDatabase:
        return style->standardIcon(QStyle::SP_DriveHDIcon);
    default:
        break;
    }
    // Undoes the sum that made the index: type 3 is stored as 3 + imageTypeBase and comes back as
    // 3.
    return VArchiviTypeIcon(VArchiviGetIcon(image - imageTypeBase));
}

VArchiviCheckNode *VArchiviCheckTreeWidget::Node(QTreeWidgetItem *item) const
{
    return item ? static_cast<VArchiviCheckNode *>(item->data(0, kNodeRole).value<void *>()) : nullptr;
}

QTreeWidgetItem *VArchiviCheckTreeWidget::Item(const VArchiviCheckNode *node) const
{
    // Walks all items, so the cost grows with the tree. The iterator wants a non-const widget, but
    // nothing is changed. The root has no item and gives null.
    for (QTreeWidgetItemIterator it(const_cast<VArchiviCheckTreeWidget *>(this)); *it; ++it)
        if (Node(*it) == node)
            return *it;
    return nullptr;
}

// Fills the item and, by recursion, everything below it. Callers set m_updating first, or each
// setter would reach onChanged.
void VArchiviCheckTreeWidget::fill(QTreeWidgetItem *item, VArchiviCheckNode *node)
{
    item->setText(0, node->name);
    // A file or database shown by its name keeps its whole path in the tip.
    item->setToolTip(0, node->path.isEmpty() ? node->name : QDir::toNativeSeparators(node->path));
    item->setIcon(0, ImageIcon(node->image));
    item->setData(0, kNodeRole, QVariant::fromValue<void *>(node));
    if (node->bold) {
        QFont f = item->font(0);
        f.setBold(true);
        item->setFont(0, f);
    }
    // Qt draws a box only once an item has a check state, so a tree without boxes must never set
    // one.
    if (m_checkBoxes)
        item->setCheckState(0, node->checked ? Qt::Checked : Qt::Unchecked);
    for (auto &child : node->children)
        fill(new QTreeWidgetItem(item), child.get());
}

void VArchiviCheckTreeWidget::Show(VArchiviCheckNode &root, bool expandAll)
{
    m_updating = true;
    clear();
    m_root = &root;
    for (auto &child : root.children)
        fill(new QTreeWidgetItem(this), child.get());
    if (expandAll)
        this->expandAll();
    m_updating = false;
    if (topLevelItemCount() > 0)
        setCurrentItem(topLevelItem(0));
}

// Gives null when the parent has no line, which includes nodes directly below the root. The new
// line goes last among its siblings, wherever the node stands in the logic's list.
QTreeWidgetItem *VArchiviCheckTreeWidget::AddNode(VArchiviCheckNode *node)
{
    QTreeWidgetItem *parentItem = node ? Item(node->parent) : nullptr;
    if (!parentItem)
        return nullptr;
    m_updating = true;
    auto *item = new QTreeWidgetItem(parentItem);
    fill(item, node);
    m_updating = false;
    return item;
}

void VArchiviCheckTreeWidget::refresh(QTreeWidgetItem *item)
{
    if (VArchiviCheckNode *node = Node(item))
        item->setCheckState(0, node->checked ? Qt::Checked : Qt::Unchecked);
    for (int i = 0; i < item->childCount(); ++i)
        refresh(item->child(i));
}

void VArchiviCheckTreeWidget::Refresh()
{
    // Setting states here would make boxes appear in a tree meant to have none.
    if (!m_checkBoxes)
        return;
    m_updating = true;
    for (int i = 0; i < topLevelItemCount(); ++i)
        refresh(topLevelItem(i));
    m_updating = false;
}

void VArchiviCheckTreeWidget::onChanged(QTreeWidgetItem *item)
{
    if (m_updating || !m_checkBoxes)
        return;
    VArchiviCheckNode *node = Node(item);
    if (!node)
        return;
    const bool checked = item->checkState(0) == Qt::Checked;
    // itemChanged also comes for a new text or icon; an unchanged state shows that no box was
    // clicked.
    if (checked == node->checked)
        return;
    // The answer isn't needed: after a refusal the node still has its old state, and Refresh puts
    // the box back.
    if (m_onClick)
        m_onClick(node, checked);
    else
        node->checked = checked;
    // The whole tree, because one click on a folder may change many lines.
    Refresh();
}

// The buttons belong to the page, but the layout comes back without a parent, so the caller has to
// add it to one.
QLayout *VArchiviCheckTreeWidget::SelectButtons(QWidget *page, std::function<void(bool)> select)
{
    auto *buttons = new QHBoxLayout;
    const char *names[] = {"deselectAll", "selectAll"};
    for (bool checked : {true, false}) {
        auto *button = new QPushButton(VArchiviLoadString(checked ? 17306 : 17307), page);
        button->setObjectName(QLatin1String(names[checked ? 1 : 0]));
        // "select" is captured by copy because it is used long after this method returns. With the
        // tree as context, the connection ends when the tree is destroyed.
        connect(button, &QPushButton::clicked, this, [this, select, checked] {
            select(checked);
            Refresh();
        });
        buttons->addWidget(button);
    }
    buttons->addStretch();
    return buttons;
}
