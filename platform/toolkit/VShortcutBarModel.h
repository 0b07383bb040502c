#pragma once
#include "toolkit_export.h"
#include <QList>
#include <QString>

// A shortcut bar as data: items with a caption, a tooltip and an icon, one
// of them selected. The first items are shown as full lines (five by
// default), the rest as icons in a row below them.
class TOOLKIT_EXPORT VShortcutBarModel {
public:
    struct Item {
        long id = 0;
        QString caption;
        QString tooltip;
        int iconId = 0;
    };

    void Clear();
    void AddItem(const Item &item);
    int GetCount() const { return int(m_items.size()); }
    const Item &GetItem(int index) const { return m_items.at(index); }
    int FindItem(long id) const;

    // Selects the item with that id; false when there is none (the
    // selection stays).
    bool Select(long id);
    long GetSelected() const { return m_selected; }

    void SetExpandedLines(int lines) { m_lines = qMax(0, lines); }
    int GetExpandedLines() const { return m_lines; }
    // How many items are shown as lines; the others are icons.
    int GetVisibleLines() const { return qMin(m_lines, GetCount()); }

private:
    QList<Item> m_items;
    long m_selected = 0;
    int m_lines = 5;
};
