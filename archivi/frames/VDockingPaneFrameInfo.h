#pragma once
#include "dedezov_export.h"

class VResourceLanguage;
struct VDockingPaneFramePaneInfo;
struct VDockingPaneFrameInfoComponentMenu;

// The description of one frame: the module whose resources (menus, toolbars,
// strings) it uses, its pane-information list and its menu permissions.
struct DEDEZOV_EXPORT VDockingPaneFrameInfo {
    const VResourceLanguage *pResourceLanguage;
    VDockingPaneFramePaneInfo *pPaneInfo;                     // from the head entry
    const VDockingPaneFrameInfoComponentMenu *pComponentMenu; // or null
};
