#pragma once
#include "dedezov_export.h"
#include <QList>
#include <QString>

// A ribbon laid out as data: tabs of groups of controls, which a widget
// turns into command bars. Controls keep the toolkit's type numbers.
struct DEDEZOV_EXPORT VRibbonControl {
    enum Type { Button = 1, SplitButtonPopup = 4, Custom = 100 };
    int type = Button;
    int id = 0;
    bool beginGroup = false;          // a separator before it
    QList<VRibbonControl> popup;      // items of a split button's popup
    VRibbonControl &AddPopupItem(int itemId, bool begin = false);
};

struct DEDEZOV_EXPORT VRibbonGroup {
    int captionId = 0;   // string of the library
    bool controlsGrouped = false;
    QList<VRibbonControl> controls;
    VRibbonControl &Add(int type, int id, bool beginGroup = false);
};

struct DEDEZOV_EXPORT VRibbonTab {
    QString caption;
    QList<VRibbonGroup> groups;
    VRibbonGroup &AddGroup(int captionId);
};

// The editor's groups, the same in every program that shows the editor in
// a ribbon; each returns the last group it added.
DEDEZOV_EXPORT VRibbonGroup *VEditCreateGroupItem(VRibbonTab &tab);
DEDEZOV_EXPORT VRibbonGroup *VEditCreateGroupModify(VRibbonTab &tab);
DEDEZOV_EXPORT VRibbonGroup *VEditCreateGroupClipboard(VRibbonTab &tab);
