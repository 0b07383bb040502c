#pragma once
#include "lumolink_windowsapp_export.h"

class QCoreApplication;

// The application object of a program that serves with a display: a
// QApplication, in a library that links only Qt's widgets, so that the
// program can make it and take its bus name before it loads its windows
// (see CServerStart). The windows' library gives it its desktop
// services later, before any call is answered.
extern "C" LUMOLINK_WINDOWSAPP_EXPORT QCoreApplication *LumoServerWindowsApplication(int &argc, char **argv);

// What meets a failure that a window's handler let through, inside the
// handler of the current exception (it rethrows it to look at it): true
// when it was told and the program goes on; false lets it go on up. The
// windows' library installs it: nothing below it knows the system's
// failures or how to show them.
using LumoServerFailureHandler = bool (*)();
extern "C" LUMOLINK_WINDOWSAPP_EXPORT void LumoServerWindowsOnFailure(LumoServerFailureHandler handler);
