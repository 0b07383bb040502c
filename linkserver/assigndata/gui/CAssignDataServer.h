#pragma once
#include "lumolink_gui_export.h"
#include <QString>

#include <memory>

class CLumoServerApp;
class QCoreApplication;
class QObject;
struct CServerOperations;

// The assign-data dialog as the automation server opens it: a widgets
// application when the program serves calls on a desktop (offscreen too),
// the dialog shown at once and its file read once the method has answered.
class LUMOLINK_GUI_EXPORT CAssignDataServer {
public:
    // Gives the operations the assign-data dialog.
    static void Install(CServerOperations &operations);
    // The program's application object: with windows when it serves and a
    // display is there (the session's, or a platform named by
    // QT_QPA_PLATFORM), else without; the last window closing never ends it.
    static std::unique_ptr<QCoreApplication> MakeApplication(int &argc, char **argv, bool serve);
    // Whether the program's windows reach a person: false without windows
    // and on the offscreen and minimal platforms.
    static bool HasVisibleDisplay();
    // Opens the dialog on the exchange file; null without windows.
    static QObject *Open(CLumoServerApp &app, const QString &path);
};
