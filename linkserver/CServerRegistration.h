#pragma once
#include "lumolink_export.h"
#include <QString>

// The server's entry with the session bus: a D-Bus activation file in the
// user's data folder ("dbus-1/services") that starts the program with the
// automation switch when a client calls the bus name.
class LUMOLINK_EXPORT CServerRegistration {
public:
    static QString BusName();
    static QString ObjectPath();
    static QString InterfaceName();

    // "<data folder>/dbus-1/services/LumoServerN.Application.service".
    static QString ServiceFile();
    // The file's text for a program path.
    static QString ServiceText(const QString &strProgram);

    // Writes the activation file whole; false with a reason on failure.
    static bool Register(const QString &strProgram, QString *pError = nullptr);
    // Removes the activation file; a missing file is not an error.
    static bool Unregister(QString *pError = nullptr);
};
