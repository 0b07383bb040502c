/*
 * Turns a connection into one key of login, host and port, which names both the password in the
 * secret store and the login's entry in a settings file's list of refusals already told. Changing
 * the key's form would orphan stored passwords and marks alike. Nothing is kept here between
 * calls.
 */
#include "VdbCredentials.h"
#include "VdbConnectionString.h"

#include "VRegistry.h"
#include "VSecretStore.h"

#include <QSettings>

namespace {
const QString kToldEntry = QStringLiteral("Keyring/RefusalTold");
} // namespace

QString VdbCredentials::Key(const VdbConnectionString &connection)
{
    const int port = connection.GetPort() > 0 ? connection.GetPort() : 5432;
    return QStringLiteral("postgresql://%1@%2:%3").arg(connection.GetUserId(), connection.GetDataSource()).arg(port);
}

QString VdbCredentials::Read(const VdbConnectionString &connection, QString *error)
{
    QString password;
    if (!VSecretStore::Current().Read(Key(connection), password, error))
        return {};
    return password;
}

bool VdbCredentials::Store(const VdbConnectionString &connection, const QString &password, QString *error)
{
    return VSecretStore::Current().Write(Key(connection), password, error);
}

bool VdbCredentials::Remove(const VdbConnectionString &connection, QString *error)
{
    return VSecretStore::Current().Remove(Key(connection), error);
}

bool VdbCredentials::WasRefusalTold(const VdbConnectionString &connection, const QString &settingsFile)
{
    return QSettings(settingsFile, QSettings::IniFormat).value(kToldEntry).toStringList().contains(Key(connection));
}

bool VdbCredentials::SetRefusalTold(const VdbConnectionString &connection, const QString &settingsFile, bool told)
{
    QSettings settings(settingsFile, QSettings::IniFormat);
    QStringList logins = settings.value(kToldEntry).toStringList();
    const QString key = Key(connection);
    // Clearing a mark that was never set ends here as success, with the file untouched.
    if (logins.contains(key) == told)
        return true;
    if (told)
        logins.append(key);
    else
        logins.removeAll(key);
    // When the last login goes, the entry goes too, leaving no empty list behind.
    if (logins.isEmpty())
        settings.remove(kToldEntry);
    else
        settings.setValue(kToldEntry, logins);
    // The file holds the connection too: written whole or left as it was.
    if (VRegistry::Sync(settings))
        return true;
    qWarning("vdb: the settings file %s could not be written (the keyring's mark): it stays as it was", qPrintable(settingsFile));
    return false;
}
