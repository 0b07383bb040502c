/*
 * Keeps the items in insertion order and the selection as an item id, looked up by linear search.
 */
#include "VShortcutBarModel.h"

void VShortcutBarModel::Clear()
{
    m_items.clear();
    m_selected = 0;
}

void VShortcutBarModel::AddItem(const Item &item)
{
    m_items.append(item);
}

// With duplicate ids the first one added wins.
int VShortcutBarModel::FindItem(long id) const
{
    for (int i = 0; i < m_items.size(); ++i) {
        if (m_items.at(i).id == id)
            return i;
    }
    return -1;
}

bool VShortcutBarModel::Select(long id)
{
    if (FindItem(id) < 0)
        return false;
    m_selected = id;
    return true;
}
