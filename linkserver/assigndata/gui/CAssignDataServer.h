#pragma once
#include "lumolink_gui_export.h"
#include <QString>

#include <cstddef>

class CLumoServerApp;
class QObject;
struct CServerOperations;

// The assign-data dialog as the automation server opens it: in a widgets
// application when the program serves calls on a desktop (offscreen too),
// the dialog shown at once and its file read once the method has answered.
class LUMOLINK_GUI_EXPORT CAssignDataServer {
public:
    // Gives the operations the assign-data dialog.
    static void Install(CServerOperations &operations);
    // Gives the running application object with windows what the server's
    // windows need (messages, progress and the clipboard on the screen, the
    // archive library's windows); the last window closing never ends it.
    // Nothing without windows. The services go with the application object.
    static void InstallServices();
    // Whether the program's windows reach a person: false without windows
    // and on the offscreen and minimal platforms.
    static bool HasVisibleDisplay();
    // The room the dialog takes to be built and shown, with a margin.
    static constexpr size_t kRoomBytes = size_t(32) << 20;
    // Opens the dialog on the exchange file; null without windows or
    // without the room to build it.
    static QObject *Open(CLumoServerApp &app, const QString &path);
};
