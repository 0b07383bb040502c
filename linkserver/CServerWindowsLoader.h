#pragma once
#include "lumolink_export.h"
#include "LumoServerMain.h"

#include <QString>

struct CServerOperations;

// The program's windows live in a library of their own (LumoLink_gui, with
// the widgets and the archive library's windows under it). The program links
// none of it: a start that serves calls with a display loads it to make the
// application object and the dialogs' operations; any other start maps none
// of those libraries, and its window methods answer 0, saying why in the log.
class LUMOLINK_EXPORT CServerWindowsLoader {
public:
    // The function the library exports; it adds the dialogs' operations and
    // gives the factory of the program's application object.
    static constexpr const char *InstallFunction = "LumoServerWindowsInstall";
    using InstallFn = void (*)(CServerOperations &operations, CApplicationFactory &makeApplication);

    // The factory of the program's application object. Called by the program
    // before the application exists; `operations` must outlive the call of
    // the factory, which fills it in (the windows' operations, or ones that
    // answer 0 without a display).
    static CApplicationFactory Factory(CServerOperations &operations);
    // Whether a display is named in the environment (the session's, or a
    // platform named by QT_QPA_PLATFORM).
    static bool HasDisplay();
    // The library beside the program.
    static QString LibraryPath();

private:
    static void InstallWithoutWindows(CServerOperations &operations);
    static CApplicationFactory Load(CServerOperations &operations);
};
