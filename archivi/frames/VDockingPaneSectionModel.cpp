/*
 * Turns a manager's frame table into the lists that a tree, a shortcut bar or a task panel shows.
 * The table is a flat array ended by a negative nID, and nParentID gives the hierarchy, with 0 for
 * the top level. For the task panel, TaskPanelTarget picks the entry and its group, and FillGroup
 * builds the items from neighbouring sub-frames and the frame's menu. No state is kept between
 * calls, but groups and fills point into the table, which must outlive them.
 */
#include "VDockingPaneSectionModel.h"
#include "VDockingPaneFrameInfo.h"
#include "VDockingPaneFrameManager.h"
#include "VDockingPaneFrameManagerInfo.h"
#include "VDockingPaneFramePaneInfo.h"
#include "VDockingPaneFrameResources_p.h"
#include "VMenuResource.h"

namespace {

using E = VDockingPaneFrameManagerInfo;

// Takes the command of the first pane entry; 0 stands for a missing link anywhere in the chain.
int frameCommand(const E *e)
{
    return e && e->pFrameInfo && e->pFrameInfo->pPaneInfo ? e->pFrameInfo->pPaneInfo->nCommandID : 0;
}

// The next entry, from e on, with a description and bShow; null when none.
const E *withFrame(const E *e)
{
    for (; e && e->nID >= 0; ++e) {
        if (e->pFrameInfo && e->bShow)
            return e;
    }
    return nullptr;
}

void addTree(VDockingPaneFrameManager *m, const E *table, long parent, QList<VDockingPaneSectionModel::TreeItem> &out)
{
    // Each level scans the whole table, so children need not stand next to their parent, and
    // siblings keep table order. An entry that is not listed hides its whole subtree, as the
    // recursion never reaches it.
    for (const E *e = table; e->nID >= 0; ++e) {
        if (e->nParentID != parent || !VDockingPaneSectionModel::IsListed(m, e))
            continue;
        VDockingPaneSectionModel::TreeItem item;
        item.id = e->nID;
        item.text = m->OnGetFrameName(e);
        // Every entry is its own children's parent id; 0 only at the root.
        if (e->nID != 0)
            addTree(m, table, e->nID, item.children);
        out.append(item);
    }
}

// Returns whether the leaf was found. index counts down across all levels by reference, while
// visited follows every item. For 1 with children 2 and 3, then 4: index 2 passes 2 and 3 and
// stops at 4; index 9 returns false with visited left at 4.
bool lastLeaf(const QList<VDockingPaneSectionModel::TreeItem> &items, int &index, long &visited)
{
    for (const auto &item : items) {
        visited = item.id;
        if (item.children.isEmpty()) {
            if (index-- == 0)
                return true;
        } else if (lastLeaf(item.children, index, visited)) {
            return true;
        }
    }
    return false;
}

QString withoutAmpersands(QString text)
{
    return text.section(u'\t', 0, 0).remove(u'&');
}

} // namespace

bool VDockingPaneSectionModel::IsListed(VDockingPaneFrameManager *manager, const E *entry)
{
    return manager && entry && entry->bShow && manager->CanShowFrame(entry);
}

void VDockingPaneSectionModel::SplitCaption(const QString &text, QString &caption, QString &tooltip)
{
    // The tab cut comes first, so a line feed behind the tab is ignored. "Mail\nShow mail\tX"
    // gives "Mail" and "Show mail".
    const QString cut = text.section(u'\t', 0, 0);
    const qsizetype feed = cut.indexOf(u'\n');
    caption = feed < 0 ? cut : cut.left(feed);
    tooltip = feed < 0 ? cut : cut.mid(feed + 1);
}

QList<VDockingPaneSectionModel::TreeItem> VDockingPaneSectionModel::TreeItems(VDockingPaneFrameManager *manager)
{
    QList<TreeItem> items;
    if (manager && manager->GetFrameManagerInfo())
        addTree(manager, manager->GetFrameManagerInfo(), 0, items);
    return items;
}

long VDockingPaneSectionModel::TreeItemAt(const QList<TreeItem> &items, int index)
{
    long visited = -1;
    lastLeaf(items, index, visited);
    return visited;
}

QList<VDockingPaneSectionModel::ShortcutItem> VDockingPaneSectionModel::ShortcutItems(VDockingPaneFrameManager *manager)
{
    QList<ShortcutItem> items;
    const E *table = manager ? manager->GetFrameManagerInfo() : nullptr;
    for (const E *e = table; e && e->nID >= 0; ++e) {
        if (!e->pFrameInfo || !IsListed(manager, e))
            continue;
        ShortcutItem item;
        item.id = e->nID;
        SplitCaption(manager->OnGetFrameName(e), item.caption, item.tooltip);
        item.iconId = frameCommand(e);
        items.append(item);
    }
    return items;
}

QList<VDockingPaneSectionModel::Group> VDockingPaneSectionModel::TaskPanelGroups(VDockingPaneFrameManager *manager)
{
    QList<Group> groups;
    const E *table = manager ? manager->GetFrameManagerInfo() : nullptr;
    for (const E *e = table; e && e->nID >= 0; ++e) {
        if (e->nParentID != 0 || !IsListed(manager, e))
            continue;
        Group g;
        g.id = e->nID;
        SplitCaption(VDockingPaneFrameManager::GetFrameName(e), g.caption, g.tooltip);
        g.entry = e;
        groups.append(g);
    }
    return groups;
}

VDockingPaneSectionModel::GroupFill VDockingPaneSectionModel::FillGroup(VDockingPaneFrameManager *manager, const E *entry,
                                                                      long selectedSubFrame)
{
    GroupFill fill;
    // An entry with its own description is taken even when bShow is off; the search for a later
    // one requires bShow.
    const E *frame = entry && entry->pFrameInfo ? entry : withFrame(entry);
    if (!manager || !frame)
        return fill;
    fill.frameEntry = frame;
    if (frame->nParentID != 0) {
        const E *first = frame;
        // Steps back to the start of the unbroken run of sub-entries. With parents 0, 1, 1, 0 and
        // the frame at index 2, the links cover indexes 1 and 2. The walk relies on a top-level
        // entry or a negative nID standing before the run.
        while (first[-1].nID >= 0 && first[-1].nParentID != 0)
            --first;
        for (const E *c = first; c->nID >= 0 && c->nParentID != 0; ++c) {
            if (!c->pFrameInfo || !IsListed(manager, c))
                continue;
            VTaskPanelModel::Item link;
            link.caption = manager->OnGetFrameName(c).section(u'\t', 0, 0);
            link.id = c->nID;
            link.iconId = frameCommand(c);
            link.selected = c->nID == selectedSubFrame;
            fill.items.append(link);
        }
        VTaskPanelModel::Item separator;
        separator.kind = VTaskPanelModel::Item::Separator;
        separator.id = LinksSeparatorID;
        separator.fullWidth = true;
        fill.items.append(separator);
    }
    fill.module = frame->pFrameInfo->pResourceLanguage;
    fill.menuId = frameCommand(frame);
    const VMenuResource *menu = VDockingPaneFrameResources::FindMenu(fill.module, fill.menuId);
    const VMenuItem *popup = menu ? menu->GetSubMenu(0) : nullptr;
    // Without a menu the links, module and menuId are still returned.
    if (!popup)
        return fill;
    for (int pos = 0; pos < popup->GetItemCount(); ++pos) {
        const VMenuItem &mi = popup->GetItems().at(pos);
        VTaskPanelModel::Item item;
        // The position in the popup, counting skipped items too: if item 1 is not admitted, the
        // data values run 0, 2, so they still index the menu.
        item.data = pos;
        if (mi.IsSeparator()) {
            item.kind = VTaskPanelModel::Item::Separator;
            fill.items.append(item);
            continue;
        }
        // Submenus are added without asking CanShowMenu about them.
        if (!mi.IsPopup() && !manager->CanShowMenu(frame->pFrameInfo, mi.GetID(), nullptr))
            continue;
        const QString text = mi.GetText();
        item.caption = withoutAmpersands(text);
        item.iconId = mi.GetID();
        // "&&" marks an item that opens the menu of its id instead of running it.
        item.command = mi.IsPopup() || text.contains(QLatin1String("&&")) ? 0 : mi.GetID();
        item.opensMenu = item.command == 0;
        fill.items.append(item);
    }
    return fill;
}

const E *VDockingPaneSectionModel::TaskPanelTarget(VDockingPaneFrameManager *manager, long id, const E **group)
{
    if (group)
        *group = nullptr;
    const E *table = manager ? manager->GetFrameManagerInfo() : nullptr;
    if (!table)
        return nullptr;
    const E *target = nullptr;
    for (const E *e = table; e->nID >= 0; ++e) {
        // The scan does not stop at a match, so the last of several equal ids wins.
        if (e->nID == id)
            target = e;
    }
    // The search only moves forward: if neither the entry nor a later one qualifies, the result is
    // null.
    target = withFrame(target ? target : table);
    if (!target)
        return nullptr;
    const E *top = target;
    // The nearest preceding entry with parent 0 heads the group; a top-level target is its own
    // group.
    while (top->nParentID != 0 && top[-1].nID >= 0)
        --top;
    if (group)
        *group = top;
    return target;
}
