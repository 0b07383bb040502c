#pragma once
#include "toolkit_export.h"
#include <QList>
#include <QString>

#include <functional>

// A task panel as data: groups with a caption (each expanded or not) and
// their items: links, texts and separators. The widget shows it and is
// rebuilt whenever it changes; the owner of the panel fills it and decides
// what a click does.
class TOOLKIT_EXPORT VTaskPanelModel {
public:
    struct Item {
        enum Kind { Link, Text, Separator };
        Kind kind = Link;
        QString caption;
        int iconId = 0;        // command id of the icon; 0 none
        long id = 0;           // the owner's id of the item (a frame, a command)
        int data = -1;         // the owner's further value (a menu position)
        int command = 0;       // the command the item sends; 0 none
        bool enabled = true;
        bool selected = false;
        bool opensMenu = false; // drawn with a small arrow at its end
        bool fullWidth = false; // a separator across the whole group
    };
    struct Group {
        long id = 0;
        QString caption;
        QString tooltip;
        int iconId = 0;
        bool expanded = false;
        QList<Item> items;
    };

    void Clear();
    int AddGroup(long id, const QString &caption, const QString &tooltip = QString(), int iconId = 0);
    int GetGroupCount() const { return int(m_groups.size()); }
    const Group &GetGroup(int index) const { return m_groups.at(index); }
    int FindGroup(long id) const;

    void SetItems(int group, const QList<Item> &items);
    void SetExpanded(int group, bool expanded);
    void SetItemState(int group, int item, bool enabled, bool selected);

    // Told after every change.
    void SetObserver(std::function<void()> observer) { m_observer = std::move(observer); }

private:
    void Changed();

    QList<Group> m_groups;
    std::function<void()> m_observer;
};
