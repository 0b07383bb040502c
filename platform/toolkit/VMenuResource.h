#pragma once
#include "toolkit_export.h"
#include "VMenuItem.h"

// A menu resource as data: its id and its top-level items (usually popups).
// Frame tables name their frames, panes and groups through such menus, and the
// docking frames build their menus and command bars from them.
class TOOLKIT_EXPORT VMenuResource {
public:
    VMenuResource();
    VMenuResource(int id, const QList<VMenuItem> &items);

    int GetID() const { return m_id; }
    bool IsEmpty() const { return m_items.isEmpty(); }
    const QList<VMenuItem> &GetItems() const { return m_items; }
    int GetItemCount() const { return int(m_items.size()); }

    // The popup at that top-level position, or null when the item there is
    // not a popup or the position is outside the menu.
    const VMenuItem *GetSubMenu(int position) const;
    // Text of the top-level item at that position; empty when none.
    QString GetTopLevelString(int position) const;
    // Text of the item with that command id at any depth; empty when none.
    QString GetMenuString(int commandId) const;
    const VMenuItem *FindCommand(int commandId) const;

private:
    int m_id = 0;
    QList<VMenuItem> m_items;
};
