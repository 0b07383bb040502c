/*
 * Reads and writes the connection settings, each call going straight to its store with nothing
 * cached here. Plain values go through readText and writeText to the "Program" section of the
 * configuration, the two passwords through readSecret and writeSecret to the keyring.
 */
#include "VArchiviConnection.h"

#include "VConfigRegistry.h"
#include "VSecretStore.h"

namespace {
const QString kConnectionSection = QStringLiteral("Program");

QString readText(const char *entry)
{
    return VConfigRegistry().GetProfileString(kConnectionSection, QString::fromLatin1(entry));
}

void writeText(const char *entry, const QString &value)
{
    VConfigRegistry().WriteProfileString(kConnectionSection, QString::fromLatin1(entry), value);
}

// One keyring entry per profile and value, so two suites on one account
// keep their logins apart.
QString secretKey(const char *entry)
{
    return VConfigRegistry::ConfigProfileName() + QLatin1Char('/') + kConnectionSection + QLatin1Char('/') + QString::fromLatin1(entry);
}

QString readSecret(const char *entry)
{
    QString secret;
    // A missing entry and a keyring that cannot be read look the same to the caller: an empty
    // password.
    return VSecretStore::Current().Read(secretKey(entry), secret) ? secret : QString();
}

// An empty value removes the entry instead of storing an empty secret. When Write is refused, the
// removal that follows gets no error pointer, so error keeps the reason Write gave.
bool writeSecret(const char *entry, const QString &value, QString *error)
{
    VSecretStore &store = VSecretStore::Current();
    if (value.isEmpty())
        return store.Remove(secretKey(entry), error);
    if (store.Write(secretKey(entry), value, error))
        return true;
    // A refused password must not survive as an older one either.
    store.Remove(secretKey(entry));
    return false;
}
} // namespace

int GetProxyUse()
{
    // Callers get exactly 0 or 1: a stored 5 reads as 1, a stored -1 as 0.
    return VConfigRegistry().GetProfileInt(kConnectionSection, QStringLiteral("ProxyUse"), 0) > 0 ? 1 : 0;
}

void SetProxyUse(int use)
{
    VConfigRegistry().WriteProfileInt(kConnectionSection, QStringLiteral("ProxyUse"), use ? 1 : 0);
}

QString GetProxyName() { return readText("ProxyUrl"); }
void SetProxyName(const QString &name) { writeText("ProxyUrl", name); }
QString GetProxyUserName() { return readText("ProxyUserName"); }
void SetProxyUserName(const QString &name) { writeText("ProxyUserName", name); }
QString GetProxyUserPassword() { return readSecret("ProxyUserPwd"); }
bool SetProxyUserPassword(const QString &password, QString *error) { return writeSecret("ProxyUserPwd", password, error); }
QString GetHTTPUserName() { return readText("HTTPUserName"); }
void SetHTTPUserName(const QString &name) { writeText("HTTPUserName", name); }
QString GetHTTPUserPassword() { return readSecret("HTTPUserPwd"); }
bool SetHTTPUserPassword(const QString &password, QString *error) { return writeSecret("HTTPUserPwd", password, error); }

// Returned as configured, with the default when the entry is unset; the https scheme is tested
// when a request is made.
QString VArchiviGetWebServiceUrl()
{
    return VConfigRegistry().GetProfileString(kConnectionSection, QStringLiteral("WebService"), QStringLiteral("https://servizi.varnelcorp.it"));
}

QString VArchiviGetUpdateServiceUrl()
{
    return VConfigRegistry().GetProfileString(kConnectionSection, QStringLiteral("UpdateService"), QStringLiteral("https://aggiornamenti.varnelcorp.it"));
}
