#pragma once
#include "lumolink_windowsapp_export.h"

class QCoreApplication;

// The application object of a program that serves with a display: a plain
// QApplication, in a library that links only Qt's widgets, so that the
// program can make it and take its bus name before it loads its windows
// (see CServerStart). The windows' library gives it its desktop
// services later, before any call is answered.
extern "C" LUMOLINK_WINDOWSAPP_EXPORT QCoreApplication *LumoServerWindowsApplication(int &argc, char **argv);
