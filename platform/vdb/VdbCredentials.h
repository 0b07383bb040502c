#pragma once
#include "vdb_export.h"
#include <QString>

class VdbConnectionString;

// Passwords of server logins, kept by the system keyring (VSecretStore),
// never in a connection text, a settings file or a log. One password per
// login of a server: every database of that server shares it.
class VDB_EXPORT VdbCredentials {
public:
    // The keyring's key of the connection's login ("postgresql://login@host:port").
    static QString Key(const VdbConnectionString &connection);
    // The stored password; empty when there is none or the keyring cannot
    // be reached (error then says why).
    static QString Read(const VdbConnectionString &connection, QString *error = nullptr);
    // Stores (replaces) the password; false with the reason when the
    // keyring refused it.
    static bool Store(const VdbConnectionString &connection, const QString &password, QString *error = nullptr);
    static bool Remove(const VdbConnectionString &connection, QString *error = nullptr);

    // Whether the user has answered the message that no keyring took the
    // password of the connection's login written in the settings file: the
    // same password comes at every start, so it is told until answered once
    // and logged after. The mark lies in that settings file, beside the
    // password (a file its owner alone reads), and goes once a keyring
    // takes the password.
    static bool WasRefusalTold(const VdbConnectionString &connection, const QString &settingsFile);
    // False when the settings file could not be written (a full disk): it
    // then stays as it was, and the log says so.
    static bool SetRefusalTold(const VdbConnectionString &connection, const QString &settingsFile, bool told);
};
