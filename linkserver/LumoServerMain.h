#pragma once
#include "lumolink_export.h"
#include "CServerOperations.h"

#include <functional>
#include <memory>

class CServerFront;
class QCoreApplication;
class QDBusConnection;
class QElapsedTimer;

// Makes the program's application object; serve tells whether the program
// was started to serve calls (it may then show windows).
using CApplicationFactory = std::function<std::unique_ptr<QCoreApplication>(int &argc, char **argv, bool serve)>;

// The whole run of the program LumoServerN with the given operations: names
// the profile, starts the instance and then, by the command line, registers
// or unregisters the server with the session bus, or serves the automation
// object on it until the last client lets go. Returns the exit code. Without
// a factory the application is a QCoreApplication.
LUMOLINK_EXPORT int LumoServerMain(int argc, char **argv, const CServerOperations &operations,
                                   const CApplicationFactory &makeApplication = {});

// The program's entry points, which the program LumoServerN finds in this
// library once loaded (CServerStart): a whole run with this program's
// operations and windows, and the rest of a serving run once the program
// has served its front object under its bus name.
extern "C" LUMOLINK_EXPORT int LumoServerRun(int argc, char **argv);
extern "C" LUMOLINK_EXPORT int LumoServerServe(QCoreApplication &application, CServerFront &front, QDBusConnection &bus,
                                               const QElapsedTimer &started);
