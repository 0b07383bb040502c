/*
 * Builds the three kinds of menu item through factory functions and searches nested popups depth
 * first for a command.
 */
#include "VMenuItem.h"

VMenuItem::VMenuItem() = default;

VMenuItem VMenuItem::MakeCommand(int id, const QString &italian, const QString &english)
{
    VMenuItem item;
    item.m_kind = Command;
    item.m_id = id;
    item.m_italian = italian;
    item.m_english = english;
    return item;
}

VMenuItem VMenuItem::MakeSeparator()
{
    // The member defaults already describe a separator: kind Separator, id 0 and no texts.
    return VMenuItem();
}

VMenuItem VMenuItem::MakePopup(const QString &italian, const QString &english, const QList<VMenuItem> &items)
{
    VMenuItem item;
    item.m_kind = Popup;
    item.m_italian = italian;
    item.m_english = english;
    item.m_items = items;
    return item;
}

QString VMenuItem::GetText(bool english) const
{
    if (english && !m_english.isEmpty())
        return m_english;
    return m_italian;
}

const VMenuItem *VMenuItem::FindCommand(int id) const
{
    for (const VMenuItem &item : m_items) {
        if (item.IsCommand() && item.m_id == id)
            return &item;
        // A popup is searched as soon as it is met, so a match inside it wins over a later
        // sibling. The pointer returned leads into the item lists and is valid only while they
        // stay unchanged.
        if (item.IsPopup()) {
            if (const VMenuItem *found = item.FindCommand(id))
                return found;
        }
    }
    return nullptr;
}

QString VMenuItem::GetText() const
{
    return GetText(false);
}
