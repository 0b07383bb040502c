#pragma once
#include "lumolink_export.h"

struct CServerOperations;

// The program's windows live in a library of their own (LumoLink_gui, with
// the widgets and the archive library's windows under it), and the
// application object with windows in a small one that links only Qt's
// widgets (LumoLink_windowsapp). The program links neither. A start that
// serves calls with a display makes its application object from the small
// library, takes its bus name, and only then loads the windows' library and
// adds the dialogs' operations; any other start maps none of those
// libraries, and its window methods answer 0, saying why in the log. The
// application object is made before the name (CServerStart); the windows
// join here, after it.
class LUMOLINK_EXPORT CServerWindowsLoader {
public:
    // The function the windows' library exports; it adds the dialogs'
    // operations and gives the running application its desktop services.
    static constexpr const char *InstallFunction = "LumoServerWindowsInstall";
    using InstallFn = void (*)(CServerOperations &operations);

    // Once the bus name is served: the dialogs'
    // operations when the application has windows, else operations that
    // answer 0.
    static void AddWindows(CServerOperations &operations);

private:
    static void InstallWithoutWindows(CServerOperations &operations);
};
