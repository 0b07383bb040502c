#pragma once
#include "dedezov_gui_export.h"

class QMenu;
class QWidget;
class VResourceLanguage;

// A menu resource as the popup of a command bar: the menu's first popup,
// captioned with its first string ("&&" shown as "&", cut at a tab), its
// commands going to the owner the window names (COMMANDBAROWNER), else to
// the window. Null when the module has no such menu.
DEDEZOV_GUI_EXPORT QMenu *VDockingPaneCreateControlMenu(const VResourceLanguage *module, int menuId, QWidget *window);
