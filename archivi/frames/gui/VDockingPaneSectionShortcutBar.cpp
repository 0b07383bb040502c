/*
 * Fills a shortcut bar from a frame manager and shows the frame that belongs to the selected item.
 * Item ids double as frame ids, so a selection passes its id straight to the manager. Populate has
 * to come first: without a manager, Show does nothing.
 */
#include "VDockingPaneSectionShortcutBar.h"
#include "VDockingPaneFrameManager.h"
#include "VDockingPaneSectionModel.h"

VDockingPaneSectionShortcutBar::VDockingPaneSectionShortcutBar(QWidget *parent)
    : VShortcutBar(parent)
{
    setObjectName(QStringLiteral("VDockingPaneSectionShortcutBar"));
    connect(this, &VShortcutBar::itemSelected, this, [this](long id) { Show(id); });
}

void VDockingPaneSectionShortcutBar::Populate(VDockingPaneFrameManager *manager)
{
    // Clearing first keeps a second call from adding to the old items.
    Model().Clear();
    m_manager = manager;
    for (const auto &item : VDockingPaneSectionModel::ShortcutItems(manager))
        Model().AddItem({item.id, item.caption, item.tooltip, item.iconId});
    Rebuild();
}

void VDockingPaneSectionShortcutBar::Show(long id)
{
    if (m_manager)
        m_manager->ShowFrame(id);
}

void VDockingPaneSectionShortcutBar::SelectSection(long id)
{
    if (Model().GetCount() == 0)
        return;
    // An unknown id falls back to the first item: with items 10 and 20, asking for 30 selects 10.
    // The count test above keeps GetItem(0) valid.
    if (Model().FindItem(id) < 0)
        id = Model().GetItem(0).id;
    Select(id);
    Show(id);
}

void VDockingPaneSectionShortcutBar::SelectSectionIndex(int position)
{
    if (position >= 0 && position < Model().GetCount())
        SelectSection(Model().GetItem(position).id);
}

int VDockingPaneSectionShortcutBar::GetCountSection() const
{
    return Model().GetCount();
}

QList<VDockingPaneSection::ControlEntry> VDockingPaneSectionShortcutBar::GetControlEntries() const
{
    QList<ControlEntry> entries;
    auto &model = Model();
    for (int i = 0; i < model.GetCount(); ++i) {
        ControlEntry e;
        e.id = model.GetItem(i).id;
        e.caption = model.GetItem(i).caption;
        e.checked = e.id == model.GetSelected();
        entries << e;
    }
    return entries;
}
