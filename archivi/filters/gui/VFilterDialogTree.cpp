/*
 * Shows the pane's nodes under a filter item as a tree of check boxes and writes ticks straight to
 * the item's data. Fill copies the nodes and takes the ticks from that data; a press on a box goes
 * from the event filter to OnClick, which updates the data, the line and the pane node together.
 * Colour then marks the ticked branches and sets the reset button. Since each click is stored at
 * once, a saving Exchange has nothing left to do.
 */
#include "VFilterDialogTree.h"
#include "VFilterButtonReset.h"
#include "VFilterTree.h"
#include <QGridLayout>
#include "VFilterCheckHit_p.h"
#include <QMouseEvent>
#include <QStyle>
#include <QTreeWidget>

namespace {
VFilterNode nodeOf(const QTreeWidgetItem *line)
{
    return VFilterNode(line->data(0, Qt::UserRole).toULongLong());
}
} // namespace

VFilterDialogTree::VFilterDialogTree(VFilterTree *item, QWidget *parent)
    : VFilterDialog(item, parent)
    , m_kind(item)
    , m_tree(new QTreeWidget(this))
{
    m_tree->setObjectName(QStringLiteral("tree12114"));
    m_tree->setHeaderHidden(true);
    m_tree->setMinimumSize(220, 200);
    // Mouse presses of a scroll area go to its viewport, so the filter sits there and not on the
    // tree.
    m_tree->viewport()->installEventFilter(this);
    m_reset = new VFilterButtonReset(this);
    auto *grid = new QGridLayout(this);
    grid->setContentsMargins(4, 4, 4, 4);
    grid->addWidget(m_tree, 0, 0, 1, 2);
    grid->addWidget(m_reset, 1, 1);
    grid->setColumnStretch(0, 1);
    grid->setRowStretch(0, 1);
    Fill();
}

void VFilterDialogTree::Fill()
{
    m_tree->clear();
    VFilterItemHost *pane = m_kind ? m_kind->GetView() : nullptr;
    if (!pane)
        return;
    VFilterTreeData *data = m_kind->GetFilterData();
    // Breadth-first from the item's top node.
    QList<QPair<VFilterNode, QTreeWidgetItem *>> queue{{m_kind->GetRootItem(), nullptr}};
    // Indexed rather than iterated, as the list grows while it is walked.
    for (qsizetype i = 0; i < queue.size(); ++i) {
        // Taken by value: the appends below may move the list's storage.
        const auto [parent, parentLine] = queue[i];
        for (VFilterNode n = pane->GetChildItem(parent); n; n = pane->GetNextSiblingItem(n)) {
            auto *line = parentLine ? new QTreeWidgetItem(parentLine) : new QTreeWidgetItem(m_tree);
            line->setText(0, pane->GetItemText(n));
            line->setData(0, Qt::UserRole, QVariant::fromValue(qulonglong(n)));
            line->setFlags(Qt::ItemIsEnabled | Qt::ItemIsUserCheckable);
            line->setCheckState(0, data->Get(pane->GetItemData(n)) ? Qt::Checked : Qt::Unchecked);
            queue.append({n, line});
        }
    }
    m_tree->expandAll();
    Colour();
}

void VFilterDialogTree::Colour()
{
    bool any = false;
    QList<QTreeWidgetItem *> lines;
    for (QTreeWidgetItemIterator it(m_tree); *it; ++it)
        lines.append(*it);
    // Back to the plain colour first, else a line unticked since would stay red.
    for (QTreeWidgetItem *line : std::as_const(lines))
        line->setForeground(0, palette().color(QPalette::WindowText));
    // A ticked line turns its whole chain of parents red, so a tick shows at the top level.
    for (QTreeWidgetItem *line : std::as_const(lines))
        if (line->checkState(0) == Qt::Checked) {
            any = true;
            for (QTreeWidgetItem *up = line; up; up = up->parent())
                up->setForeground(0, QColor(255, 0, 0));
        }
    m_reset->setEnabled(any);
}

bool VFilterDialogTree::Exchange(bool save)
{
    if (!save)
        Fill();
    return true;
}

bool VFilterDialogTree::eventFilter(QObject *watched, QEvent *event)
{
    // Only a click on a check box counts; the control does not toggle it itself.
    if (watched == m_tree->viewport() && event->type() == QEvent::MouseButtonPress)
        if (QTreeWidgetItem *line = VFilterCheckHit(m_tree, static_cast<QMouseEvent *>(event)->position().toPoint())) {
            OnClick(line);
            return true;
        }
    return VFilterDialog::eventFilter(watched, event);
}

void VFilterDialogTree::OnClick(QTreeWidgetItem *line)
{
    VFilterItemHost *pane = m_kind->GetView();
    if (!pane || !line)
        return;
    VFilterTreeData *data = m_kind->GetFilterData();
    // The clicked line alone decides the direction: if it is clear and one child is ticked, both
    // end up ticked, unless OnCheckSelect refuses.
    const bool was = line->checkState(0) == Qt::Checked;
    QList<QTreeWidgetItem *> queue{line};
    for (qsizetype i = 0; i < queue.size(); ++i) {
        QTreeWidgetItem *l = queue[i];
        const VFilterNode node = nodeOf(l);
        const qint32 id = pane->GetItemData(node);
        if (m_kind->OnCheckSelect(node, id)) {
            if (was)
                data->Remove(id);
            else
                data->Set(id);
            l->setCheckState(0, was ? Qt::Unchecked : Qt::Checked);
        } else {
            // A refused line is cleared without touching the data, and its children are still
            // asked.
            l->setCheckState(0, Qt::Unchecked);
        }
        pane->SetCheck(node, l->checkState(0) == Qt::Checked ? 1 : 0);
        for (int c = 0; c < l->childCount(); ++c)
            queue.append(l->child(c));
    }
    Colour();
    m_kind->SetTreeItemColor();
    m_kind->OnFilterChange();
}
