/*
 * Holds the panel's groups in a list and calls the single observer after a change, once the new
 * state is in place. Groups are addressed by index, which callers get from AddGroup or FindGroup
 * and which Clear makes stale. The setters ignore an index out of range.
 */
#include "VTaskPanelModel.h"

void VTaskPanelModel::Changed()
{
    if (m_observer)
        m_observer();
}

void VTaskPanelModel::Clear()
{
    m_groups.clear();
    Changed();
}

int VTaskPanelModel::AddGroup(long id, const QString &caption, const QString &tooltip, int iconId)
{
    Group g;
    g.id = id;
    g.caption = caption;
    g.tooltip = tooltip;
    g.iconId = iconId;
    m_groups.append(g);
    Changed();
    return int(m_groups.size()) - 1;
}

int VTaskPanelModel::FindGroup(long id) const
{
    for (int i = 0; i < m_groups.size(); ++i) {
        if (m_groups.at(i).id == id)
            return i;
    }
    return -1;
}

void VTaskPanelModel::SetItems(int group, const QList<Item> &items)
{
    if (group < 0 || group >= m_groups.size())
        return;
    m_groups[group].items = items;
    // Told even when the new list equals the old one, as the two are not compared.
    Changed();
}

void VTaskPanelModel::SetExpanded(int group, bool expanded)
{
    // A state that is already set returns without telling the observer, which spares a rebuild.
    if (group < 0 || group >= m_groups.size() || m_groups.at(group).expanded == expanded)
        return;
    m_groups[group].expanded = expanded;
    Changed();
}

void VTaskPanelModel::SetItemState(int group, int item, bool enabled, bool selected)
{
    if (group < 0 || group >= m_groups.size() || item < 0 || item >= m_groups.at(group).items.size())
        return;
    Item &it = m_groups[group].items[item];
    if (it.enabled == enabled && it.selected == selected)
        return;
    it.enabled = enabled;
    it.selected = selected;
    Changed();
}
