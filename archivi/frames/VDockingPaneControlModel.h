#pragma once
#include "dedezov_export.h"

#include <QList>
#include <QString>

class VDockingPaneFrameManager;
class VDockingPaneFrameModel;
struct VDockingPaneFrameInfo;
struct VDockingPaneFramePaneInfo;

// The items a pane menu control expands into when its popup opens: one per
// pane of the frame that the user may see (grouped in sub-menus per tab
// group and nested frame), each checked when its pane is open, and an
// optional repair item. Choosing an item sends the pane's command to the
// frame, which toggles the pane. The frame must exist: for a frame not built
// yet the list is empty.
class DEDEZOV_EXPORT VDockingPaneControlModel {
public:
    static constexpr int RepairCommand = 49503;
    // Library strings: the prefix of every caption and the repair item.
    static constexpr int ShowPrefixString = 15362;
    static constexpr int RepairString = 15363;

    struct Entry {
        QString caption;
        int commandId = 0;      // 0 for a sub-menu
        bool checked = false;
        bool beginGroup = false;
        QList<Entry> children;  // the items of a sub-menu
    };

    // start null: the description's head.
    static QList<Entry> Expand(VDockingPaneFrameManager *manager, const VDockingPaneFrameInfo *info,
                               const VDockingPaneFramePaneInfo *start, bool repair);
};
