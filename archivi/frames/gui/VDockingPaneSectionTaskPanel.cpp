/*
 * Shows the frame table as groups of links and turns presses, drags and outside selections into
 * frame switches or commands. Populate builds the model's groups and m_groups side by side, so one
 * index addresses both, and the other methods rely on that. A press enters through Pressed, which
 * leads to SelectSection, ShowSubFrame, PopupMenu or the command router. Showing a frame refills
 * its group, since the listed items depend on which sub-frame is selected. A timer keeps the
 * enabled and checked states of the links current between these events.
 */
#include "VDockingPaneSectionTaskPanel.h"
#include "VArchiviStartup.h"
#include "VCmdRouter.h"
#include "VCmdUI.h"
#include "VDockingPaneFrameManager.h"
#include "VDockingPaneFrameManagerInfo.h"
#include "VDockingPaneFrameMessageTarget.h"
#include "VDockingPaneManagerWnd.h"
#include "VMenu.h"
#include "VMenuResources.h"

#include <QApplication>
#include <QDragMoveEvent>
#include <QMenu>
#include <QTimer>

namespace {
constexpr int kIdleMs = 250;
}

VDockingPaneSectionTaskPanel::VDockingPaneSectionTaskPanel(QWidget *parent)
    : VTaskPanel(parent)
{
    setObjectName(QStringLiteral("VDockingPaneSectionTaskPanel"));
    setAcceptDrops(true);
    SetPressHandler([this](int group, int item) { return Pressed(group, item); });
    // Command states are polled, four times a second at 250 ms, rather than pushed by the
    // commands. A hidden panel skips the work, but its timer keeps running, so the states catch up
    // within one interval after it is shown again.
    m_idle = new QTimer(this);
    m_idle->setInterval(kIdleMs);
    connect(m_idle, &QTimer::timeout, this, [this] {
        if (isVisible())
            UpdateCommandUI();
    });
    m_idle->start();
}

void VDockingPaneSectionTaskPanel::OnSinkUpdate(VSinkServer *, const VSinkHint &)
{
    Populate(m_manager);
}

// Rebuilds everything from the manager's table. Both lists are cleared together and then grow in
// step: after the third group is appended, size() - 1 gives index 2 in each. The new GroupData
// starts with selectedSubFrame 0, so a refresh through OnSinkUpdate also forgets which sub-frames
// were selected.
void VDockingPaneSectionTaskPanel::Populate(VDockingPaneFrameManager *manager)
{
    m_manager = manager;
    m_groups.clear();
    Model().Clear();
    for (const auto &g : VDockingPaneSectionModel::TaskPanelGroups(manager)) {
        Model().AddGroup(g.id, g.caption, g.tooltip);
        GroupData data;
        data.entry = g.entry;
        m_groups << data;
        Fill(int(m_groups.size()) - 1, g.entry);
    }
}

// Replaces the items of one group by those for the entry "from", which is either the group's own
// entry or one of its sub-frames. The result is kept in data.fill because PopupMenu later needs
// its module and menu id.
void VDockingPaneSectionTaskPanel::Fill(int group, const VDockingPaneFrameManagerInfo *from)
{
    GroupData &data = m_groups[group];
    data.fill = VDockingPaneSectionModel::FillGroup(m_manager, from, data.selectedSubFrame);
    Model().SetItems(group, data.fill.items);
}

// Returns 0 both for an unknown group and for a group whose own frame is selected, so callers
// can't tell the two apart.
long VDockingPaneSectionTaskPanel::GetSelectedSubFrame(long groupId) const
{
    const int g = Model().FindGroup(groupId);
    return g >= 0 ? m_groups.at(g).selectedSubFrame : 0;
}

// Falls back to the panel's top-level window when there is no manager or its pane manager is of
// another type.
QWidget *VDockingPaneSectionTaskPanel::CommandWindow() const
{
    auto *pm = m_manager ? dynamic_cast<VDockingPaneManagerWnd *>(m_manager->GetPaneManager()) : nullptr;
    if (pm)
        return pm->GetWindow();
    return window();
}

void VDockingPaneSectionTaskPanel::ShowSubFrame(int group, long id)
{
    if (!m_manager)
        return;
    // The frame is shown first, so an exception from ShowFrame leaves the recorded selection
    // unchanged. The id must be stored before Fill, which passes it on to FillGroup.
    m_manager->ShowFrame(id);
    m_groups[group].selectedSubFrame = id;
    // The table ends at the first entry with a negative id. With ids 10, 20, -1, looking for 20
    // stops at the second entry, while looking for 30 runs to the end and leaves the items as they
    // were.
    for (const VDockingPaneFrameManagerInfo *e = m_manager->GetFrameManagerInfo(); e && e->nID >= 0; ++e) {
        if (e->nID == id) {
            Fill(group, e);
            break;
        }
    }
}

// Handles a press on a caption (item below 0) or on an item, and returns whether it was used. A
// caption goes back to the sub-frame last selected in its group, or to the group's own frame if
// that is 0.
bool VDockingPaneSectionTaskPanel::Pressed(int group, int item)
{
    if (group < 0 || group >= m_groups.size() || !m_manager)
        return false;
    const long groupId = Model().GetGroup(group).id;
    if (item < 0) {
        const long sub = m_groups.at(group).selectedSubFrame;
        SelectSection(sub ? sub : groupId);
        return true;
    }
    // A copy, not a reference: ShowSubFrame replaces the group's items while this one is still in
    // use.
    const VTaskPanelModel::Item it = Model().GetGroup(group).items.value(item);
    if (it.kind != VTaskPanelModel::Item::Link)
        return false;
    // The order decides: a command wins over a frame id, and a link with neither opens a menu.
    if (it.command != 0) {
        VCmdRouter::Execute(CommandWindow(), it.command);
    } else if (it.id > 0) {
        ShowSubFrame(group, it.id);
    } else {
        PopupMenu(group, item);
    }
    return true;
}

void VDockingPaneSectionTaskPanel::PopupMenu(int group, int item)
{
    const GroupData &data = m_groups.at(group);
    const VTaskPanelModel::Item it = Model().GetGroup(group).items.value(item);
    QWidget *commands = CommandWindow();
    const VMenuResource *menu = VMenuResources::Find(data.fill.module, data.fill.menuId);
    const VMenuItem *popup = menu ? menu->GetSubMenu(0) : nullptr;
    // The item's data is a position in the first popup of the group's menu. It is checked against
    // the item count, so an unsuitable position gives null and leads to the lookup by id below.
    const VMenuItem *chosen = popup && it.data >= 0 && it.data < popup->GetItemCount() ? &popup->GetItems().at(it.data) : nullptr;
    VMenu shown;
    QWidget *owner = commands;
    if (chosen && chosen->IsPopup()) {
        // TrackMenu opens a popup by its position, so the chosen popup is wrapped as the single
        // entry of a new menu and becomes number 0.
        shown = VMenu(VMenuResource(0, {*chosen}));
    } else {
        // The menu of the item's id, from the module the command window
        // names, else the group's, else the library's.
        const long answer = VDockingPaneFrameMessageTarget::Send(commands, VArchiviStartup::s_msgCommandBarResource, it.iconId, nullptr);
        const auto *module = reinterpret_cast<const VResourceLanguage *>(answer);
        if (!(module && shown.LoadMenu(module, it.iconId)) && !shown.LoadMenu(data.fill.module, it.iconId))
            shown.LoadMenu(&VArchiviStartup::s_RESOURCE, it.iconId);
        const long ownerAnswer = VDockingPaneFrameMessageTarget::Send(commands, VArchiviStartup::s_msgCommandBarOwner, it.iconId, nullptr);
        if (auto *w = qobject_cast<QWidget *>(reinterpret_cast<QObject *>(ownerAnswer)))
            owner = w;
    }
    if (shown.IsEmpty() || !shown.GetMenu().GetSubMenu(0))
        return;
    QWidget *button = GetItemWidget(group, item);
    // The menu opens at the top right corner of the pressed button, or at the mouse pointer if the
    // item has no widget.
    const QPoint at = button ? button->mapToGlobal(QPoint(button->width(), 0)) : QCursor::pos();
    shown.TrackMenu(0, owner, at);
}

void VDockingPaneSectionTaskPanel::SelectSection(long id)
{
    // ShowFrame may lead back here; the flag makes such a nested call return at once instead of
    // switching frames again.
    if (m_selecting || !m_manager)
        return;
    m_selecting = true;
    const VDockingPaneFrameManagerInfo *groupEntry = nullptr;
    const VDockingPaneFrameManagerInfo *target = VDockingPaneSectionModel::TaskPanelTarget(m_manager, id, &groupEntry);
    const int group = groupEntry ? Model().FindGroup(groupEntry->nID) : -1;
    if (target && group >= 0) {
        Model().SetExpanded(group, true);
        bool linked = false;
        // A sub-frame is shown directly only if its group currently lists a link to it. Otherwise
        // the group's own frame is shown, the selection goes back to 0 and the items are refilled
        // from the group's entry.
        if (target->nParentID != 0) {
            for (const auto &item : Model().GetGroup(group).items)
                linked = linked || (item.kind == VTaskPanelModel::Item::Link && item.id == target->nID);
        }
        if (linked) {
            ShowSubFrame(group, target->nID);
        } else {
            m_groups[group].selectedSubFrame = 0;
            m_manager->ShowFrame(groupEntry->nID);
            Fill(group, groupEntry);
        }
    }
    m_selecting = false;
}

void VDockingPaneSectionTaskPanel::SelectSectionIndex(int position)
{
    if (position >= 0 && position < Model().GetGroupCount())
        SelectSection(Model().GetGroup(position).id);
}

QList<VDockingPaneSection::ControlEntry> VDockingPaneSectionTaskPanel::GetControlEntries() const
{
    QList<ControlEntry> entries;
    for (int g = 0; g < Model().GetGroupCount(); ++g) {
        ControlEntry e;
        e.id = Model().GetGroup(g).id;
        e.caption = Model().GetGroup(g).caption;
        e.checked = Model().GetGroup(g).expanded;
        entries << e;
    }
    return entries;
}

void VDockingPaneSectionTaskPanel::UpdateCommandUI()
{
    QWidget *commands = CommandWindow();
    for (int g = 0; g < Model().GetGroupCount(); ++g) {
        if (!Model().GetGroup(g).expanded)
            continue;
        // Holding the list keeps the loop on stable items while SetItemState changes the model.
        const QList<VTaskPanelModel::Item> items = Model().GetGroup(g).items;
        for (int i = 0; i < items.size(); ++i) {
            const VTaskPanelModel::Item &it = items.at(i);
            if (it.kind != VTaskPanelModel::Item::Link)
                continue;
            // Links to frames are always enabled, and the selected one is checked. A command is
            // enabled only if some handler answered the update and left it enabled.
            if (it.id > 0) {
                Model().SetItemState(g, i, true, it.id == m_groups.at(g).selectedSubFrame);
            } else if (it.command != 0) {
                VCmdUI ui(it.command);
                const bool handled = VCmdRouter::Update(commands, ui);
                Model().SetItemState(g, i, handled && ui.IsEnabled(), ui.GetCheck() != 0);
            }
        }
    }
}

void VDockingPaneSectionTaskPanel::dragEnterEvent(QDragEnterEvent *event)
{
    // Dragging over switches frames; the panel itself takes no drop.
    if (IsSectionDragDrop())
        event->accept();
    else
        event->ignore();
}

void VDockingPaneSectionTaskPanel::dragMoveEvent(QDragMoveEvent *event)
{
    // Ignored first, so that every way out of this method refuses the drop on the panel itself.
    event->ignore();
    if (!IsSectionDragDrop())
        return;
    QWidget *w = childAt(event->position().toPoint());
    // Climbs from the innermost child to the nearest widget that carries "vGroup", because the
    // pointer may be over a part of a caption or link that has no such property.
    for (; w && w != this; w = w->parentWidget()) {
        const QVariant group = w->property("vGroup");
        if (!group.isValid())
            continue;
        const int item = w->property("vItem").toInt();
        if (item < 0) {
            SelectSection(Model().GetGroup(group.toInt()).id);
        } else {
            const VTaskPanelModel::Item it = Model().GetGroup(group.toInt()).items.value(item);
            // Move events keep coming while the pointer rests on a link, so a sub-frame that is
            // already selected is not shown again.
            if (it.kind == VTaskPanelModel::Item::Link && it.id > 0 && it.id != m_groups.at(group.toInt()).selectedSubFrame)
                ShowSubFrame(group.toInt(), it.id);
        }
        return;
    }
}
