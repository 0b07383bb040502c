#include "VdbCredentials.h"
#include "VdbConnectionString.h"

#include "VSecretStore.h"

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
