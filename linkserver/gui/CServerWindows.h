#pragma once
#include "lumolink_gui_export.h"

struct CServerOperations;

// What the program's windows library gives the program when it is loaded
// (see CServerWindowsLoader), once the application object with windows
// exists and the bus name is served: the dialogs' operations, and the
// desktop services of the running application.
extern "C" LUMOLINK_GUI_EXPORT void LumoServerWindowsInstall(CServerOperations &operations);
