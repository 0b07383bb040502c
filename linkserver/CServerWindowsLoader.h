#pragma once
#include "lumolink_export.h"

#include <QCoreApplication>
#include <QString>

#include <memory>

struct CServerOperations;

// The program's windows live in a library of their own (LumoLink_gui, with
// the widgets and the archive library's windows under it), and the
// application object with windows in a small one that links only Qt's
// widgets (LumoLink_windowsapp). The program links neither. A start that
// serves calls with a display makes its application object from the small
// library, takes its bus name, and only then loads the windows' library and
// adds the dialogs' operations; any other start maps none of those
// libraries, and its window methods answer 0, saying why in the log.
class LUMOLINK_EXPORT CServerWindowsLoader {
public:
    // The function the application library exports: a QApplication.
    static constexpr const char *ApplicationFunction = "LumoServerWindowsApplication";
    using ApplicationFn = QCoreApplication *(*)(int &argc, char **argv);
    // The function the windows' library exports; it adds the dialogs'
    // operations and gives the running application its desktop services.
    static constexpr const char *InstallFunction = "LumoServerWindowsInstall";
    using InstallFn = void (*)(CServerOperations &operations);

    // The program's application object (a CApplicationFactory): with
    // windows when it serves and a display is there, else without.
    static std::unique_ptr<QCoreApplication> MakeApplication(int &argc, char **argv, bool serve);
    // Once the bus name is served (a CServerAddition): the dialogs'
    // operations when the application has windows, else operations that
    // answer 0.
    static void AddWindows(CServerOperations &operations);
    // Whether a display is named in the environment (the session's, or a
    // platform named by QT_QPA_PLATFORM).
    static bool HasDisplay();
    // A library of the program beside it ("LumoLink_gui").
    static QString LibraryPath(const QString &strName);

private:
    static void InstallWithoutWindows(CServerOperations &operations);
    // The named function of the named library beside the program, which is
    // never unloaded; null when it cannot be had (the log says why).
    static QFunctionPointer Resolve(const QString &strLibrary, const char *pszFunction);
};
