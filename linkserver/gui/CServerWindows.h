#pragma once
#include "lumolink_gui_export.h"
#include "LumoServerMain.h"

struct CServerOperations;

// What the program's windows library gives the program when it is loaded
// (see CServerWindowsLoader): the dialogs' operations and the factory of the
// application object with windows.
extern "C" LUMOLINK_GUI_EXPORT void LumoServerWindowsInstall(CServerOperations &operations,
                                                             CApplicationFactory &makeApplication);
