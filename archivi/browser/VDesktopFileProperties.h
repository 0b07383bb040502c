#pragma once
#include "dedezov_export.h"

#include <QString>

// The desktop's own properties window of a file: the file manager's D-Bus
// service "org.freedesktop.FileManager1" (ShowItemProperties) on the
// session bus, when the bus has that name or can start it. The request is
// sent without waiting for the file manager, which shows its window on its
// own.
class DEDEZOV_EXPORT VDesktopFileProperties {
public:
    static constexpr const char *service = "org.freedesktop.FileManager1";

    // Whether a file manager offers the window on the bus.
    static bool IsAvailable();
    // Asks for the window of the file; false (nothing asked) when no file
    // manager offers it or the request could not be sent.
    static bool Show(const QString &path);

    // The bus to ask: a connection made with QDBusConnection::connectToBus
    // under this name (tests use a bus of their own); empty: the session bus.
    static void SetConnectionName(const QString &name);
};
