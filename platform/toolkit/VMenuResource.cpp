/*
 * Answers lookups on a menu's top-level items by position, and on the whole menu by command id.
 */
#include "VMenuResource.h"

VMenuResource::VMenuResource() = default;

VMenuResource::VMenuResource(int id, const QList<VMenuItem> &items)
    : m_id(id), m_items(items)
{
}

const VMenuItem *VMenuResource::GetSubMenu(int position) const
{
    // The range is tested before at(), which must not be called with an index outside the list.
    if (position < 0 || position >= m_items.size() || !m_items.at(position).IsPopup())
        return nullptr;
    return &m_items.at(position);
}

QString VMenuResource::GetTopLevelString(int position) const
{
    if (position < 0 || position >= m_items.size())
        return QString();
    return m_items.at(position).GetText();
}

const VMenuItem *VMenuResource::FindCommand(int commandId) const
{
    // The top level is a plain list rather than an item, so it is walked here and deeper levels
    // are left to VMenuItem::FindCommand; the first match in menu order is returned.
    for (const VMenuItem &item : m_items) {
        if (item.IsCommand() && item.GetID() == commandId)
            return &item;
        if (item.IsPopup()) {
            if (const VMenuItem *found = item.FindCommand(commandId))
                return found;
        }
    }
    return nullptr;
}

QString VMenuResource::GetMenuString(int commandId) const
{
    const VMenuItem *item = FindCommand(commandId);
    return item ? item->GetText() : QString();
}
