#pragma once
#include "dedezov_export.h"
#include "VTaskPanelModel.h"

#include <QList>
#include <QString>

class VDockingPaneFrameManager;
class VResourceLanguage;
struct VDockingPaneFrameManagerInfo;

// What the section control lists in each of its presentations, from a frame
// manager's table: only entries with bShow set that the manager admits
// (CanShowFrame). The tree shows the table's hierarchy, the shortcut bar
// every frame as one item, the task panel a group per top-level entry
// filled with the links of its sub-frames and the commands of the frame's
// menu.
class DEDEZOV_EXPORT VDockingPaneSectionModel {
public:
    struct TreeItem {
        long id = 0;
        QString text;
        QList<TreeItem> children;
    };
    struct ShortcutItem {
        long id = 0;
        QString caption;
        QString tooltip;
        int iconId = 0;
    };
    struct Group {
        long id = 0;
        QString caption;
        QString tooltip;
        const VDockingPaneFrameManagerInfo *entry = nullptr;
    };
    // A group's items and where its menu comes from.
    struct GroupFill {
        QList<VTaskPanelModel::Item> items;
        const VDockingPaneFrameManagerInfo *frameEntry = nullptr; // the entry filled from
        const VResourceLanguage *module = nullptr;
        int menuId = 0;
    };
    // Separator after the links of sub-frames: its frame id.
    static constexpr long LinksSeparatorID = -1;

    static QList<TreeItem> TreeItems(VDockingPaneFrameManager *manager);
    // The leaf at position index in depth-first display order, or the last
    // item visited when there are fewer leaves; -1 for an empty tree.
    static long TreeItemAt(const QList<TreeItem> &items, int index);

    static QList<ShortcutItem> ShortcutItems(VDockingPaneFrameManager *manager);

    static QList<Group> TaskPanelGroups(VDockingPaneFrameManager *manager);
    // The items of a group filled from entry (moved on to the next entry
    // with a description when it has none).
    static GroupFill FillGroup(VDockingPaneFrameManager *manager, const VDockingPaneFrameManagerInfo *entry,
                               long selectedSubFrame);
    // The entry SelectSection shows in the task panel (the entry with that
    // id, else the first with a description, moved on to one with a
    // description) and the top-level entry of its group; null when none.
    static const VDockingPaneFrameManagerInfo *TaskPanelTarget(VDockingPaneFrameManager *manager, long id,
                                                               const VDockingPaneFrameManagerInfo **group);

    // The text cut at its first tab; before a line feed the caption, after
    // it the tooltip (both the whole text when it has none).
    static void SplitCaption(const QString &text, QString &caption, QString &tooltip);
    // Whether the entry is listed at all.
    static bool IsListed(VDockingPaneFrameManager *manager, const VDockingPaneFrameManagerInfo *entry);
};
