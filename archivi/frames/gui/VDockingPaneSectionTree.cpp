/*
 * Mirrors the frame table as tree items that carry their frame id in Qt::UserRole, and shows a
 * frame when the current item changes. Selection by user or by position goes through the
 * currentItemChanged signal to OnSelected. SelectSection instead silences the signal with
 * m_populating and calls OnSelected itself. The same flag keeps a rebuild of the tree from
 * switching frames.
 */
#include "VDockingPaneSectionTree.h"
#include "VCommandIcons.h"
#include "VDockingPaneFrameManager.h"
#include "VDockingPaneFrameWindow.h"
#include "VDockingPaneManagerWnd.h"
#include "VDockingPaneSectionModel.h"
#include "VException.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QHeaderView>

namespace {

// The image of the tree's items (bitmap 8065 of the library).
constexpr int kTreeImage = 8065;

// Adds the items depth first; a null parent makes them top-level items of the tree. Only the text
// before the first tab or line break is kept, so "Orders\tCtrl+O" becomes "Orders".
void addItems(QTreeWidgetItem *parent, QTreeWidget *tree, const QList<VDockingPaneSectionModel::TreeItem> &items)
{
    for (const auto &item : items) {
        auto *node = parent ? new QTreeWidgetItem(parent) : new QTreeWidgetItem(tree);
        node->setText(0, item.text.section(u'\t', 0, 0).section(u'\n', 0, 0));
        node->setData(0, Qt::UserRole, qlonglong(item.id));
        node->setIcon(0, VCommandIcons::Icon(kTreeImage));
        addItems(node, tree, item.children);
    }
}

VDockingPaneSection::ControlEntry entryOf(const QTreeWidgetItem *item)
{
    VDockingPaneSection::ControlEntry entry;
    entry.id = long(item->data(0, Qt::UserRole).toLongLong());
    entry.caption = item->text(0);
    entry.checked = item->isSelected();
    for (int i = 0; i < item->childCount(); ++i)
        entry.children << entryOf(item->child(i));
    return entry;
}

} // namespace

VDockingPaneSectionTree::VDockingPaneSectionTree(QWidget *parent)
    : QTreeWidget(parent)
{
    setObjectName(QStringLiteral("VDockingPaneSectionTree"));
    setHeaderHidden(true);
    setRootIsDecorated(true);
    setSelectionMode(QAbstractItemView::SingleSelection);
    connect(this, &QTreeWidget::currentItemChanged, this, [this](QTreeWidgetItem *current) {
        if (!m_populating)
            OnSelected(current);
    });
}

void VDockingPaneSectionTree::OnSinkUpdate(VSinkServer *, const VSinkHint &)
{
    Populate(m_manager);
}

void VDockingPaneSectionTree::Populate(VDockingPaneFrameManager *manager)
{
    // Clearing and refilling can change the current item. Without the flag, each such change would
    // show a frame during the rebuild.
    m_populating = true;
    clearSelection();
    clear();
    m_manager = manager;
    addItems(nullptr, this, VDockingPaneSectionModel::TreeItems(manager));
    m_populating = false;
}

void VDockingPaneSectionTree::OnSelected(QTreeWidgetItem *item)
{
    if (!item || !m_manager)
        return;
    // Qt stacks override cursors, so this one needs its matching restore. The VException is caught
    // here so that the restore below is still reached when the frame fails to show.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    try {
        m_manager->ShowFrame(long(item->data(0, Qt::UserRole).toLongLong()));
    } catch (const VException &) {
        // A frame that cannot be shown leaves the tree as it is.
    }
    QApplication::restoreOverrideCursor();
}

// Walks the whole tree, parents before their children, and returns the first match or null.
QTreeWidgetItem *VDockingPaneSectionTree::FindItem(long id) const
{
    for (QTreeWidgetItemIterator it(const_cast<VDockingPaneSectionTree *>(this)); *it; ++it) {
        if ((*it)->data(0, Qt::UserRole).toLongLong() == id)
            return *it;
    }
    return nullptr;
}

// An unknown id selects the first top-level item, and an empty tree does nothing. Calling
// OnSelected directly shows the frame exactly once, even if the item was already current and Qt
// would send no signal.
void VDockingPaneSectionTree::SelectSection(long id)
{
    QTreeWidgetItem *item = FindItem(id);
    if (!item)
        item = topLevelItem(0);
    if (!item)
        return;
    m_populating = true;
    setCurrentItem(item);
    m_populating = false;
    OnSelected(item);
}

// Relies on the signal to show the frame, so choosing the item that is already current does
// nothing, unlike SelectSection. A position without a matching item is ignored.
void VDockingPaneSectionTree::SelectSectionIndex(int position)
{
    const long id = VDockingPaneSectionModel::TreeItemAt(VDockingPaneSectionModel::TreeItems(m_manager), position);
    if (QTreeWidgetItem *item = FindItem(id))
        setCurrentItem(item);
}

// Counts nested items too: two top-level items, one with three children, give 5, while
// GetControlEntries returns a list of 2 with the children inside.
int VDockingPaneSectionTree::GetCountSection() const
{
    int count = 0;
    for (QTreeWidgetItemIterator it(const_cast<VDockingPaneSectionTree *>(this)); *it; ++it)
        ++count;
    return count;
}

QList<VDockingPaneSection::ControlEntry> VDockingPaneSectionTree::GetControlEntries() const
{
    QList<ControlEntry> entries;
    for (int i = 0; i < topLevelItemCount(); ++i)
        entries << entryOf(topLevelItem(i));
    return entries;
}

void VDockingPaneSectionTree::contextMenuEvent(QContextMenuEvent *event)
{
    QTreeWidgetItem *item = itemAt(viewport()->mapFrom(this, event->pos()));
    if (!item)
        return;
    // Makes the clicked item current first, so its frame is shown before the menu opens.
    setCurrentItem(item);
    VDockingPaneFrameManager *m = m_manager ? m_manager->GetRootFrameManager() : nullptr;
    auto *pm = m ? dynamic_cast<VDockingPaneManagerWnd *>(m->GetPaneManager()) : nullptr;
    if (auto *site = pm ? dynamic_cast<VDockingPaneFrameWindow *>(pm->GetWindow()) : nullptr)
        site->ContextMenu(event->globalPos());
}
