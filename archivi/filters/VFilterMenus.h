#pragma once
#include "dedezov_export.h"

// The menus of the filter framework in the library's resources: the pane's
// context menu (9020), the node menus of the database tree filter (32118)
// and of the database radio filter (32119). Registered on first need.
DEDEZOV_EXPORT void VFilterRegisterMenus();

class VMenuResource;
// Takes the command out of the menu at any depth.
DEDEZOV_EXPORT void VFilterMenuRemove(VMenuResource &menu, int command);
