#include "COptionConnectionModel.h"

#include "VArchiviConnection.h"
#include "VArchiviResource.h"

#include <QDebug>

namespace {

// Writes a password the user changed (all of them when nothing was loaded).
// A refusal counts for a password typed only: emptying the field asks the
// keyring to forget the old one, and a keyring that cannot be reached has
// none it could give back; that goes to the log.
bool savePassword(bool (*set)(const QString &, QString *), const QString &password, const std::optional<QString> &loaded,
                  const char *what, QString &error)
{
    if (loaded && *loaded == password)
        return true;
    QString why;
    if (set(password, &why))
        return true;
    if (password.isEmpty()) {
        qWarning().noquote() << QStringLiteral("options: the keyring did not forget the %1 password: %2").arg(QLatin1String(what), why);
        return true;
    }
    error = why;
    return false;
}

} // namespace

void COptionConnectionModel::Load()
{
    proxyUse = GetProxyUse() == 1;
    proxyUrl = GetProxyName();
    proxyUser = GetProxyUserName();
    proxyPassword = GetProxyUserPassword();
    httpUser = GetHTTPUserName();
    httpPassword = GetHTTPUserPassword();
    m_loadedProxyPassword = proxyPassword;
    m_loadedHttpPassword = httpPassword;
}

void COptionConnectionModel::SetProxyUse(bool use)
{
    proxyUse = use;
    if (!use)
        proxyUrl.clear(), proxyUser.clear(), proxyPassword.clear(), httpUser.clear(), httpPassword.clear();
}

COptionConnectionModel::Field COptionConnectionModel::Check(QString &reason) const
{
    if (proxyUse && proxyUrl.trimmed().isEmpty()) {
        reason = VArchiviLoadString(15516);
        return ProxyUrl;
    }
    if (proxyPassword.size() > VArchiviMaxPasswordLength || httpPassword.size() > VArchiviMaxPasswordLength) {
        reason = VArchiviLoadString(15971).arg(VArchiviMaxPasswordLength);
        return proxyPassword.size() > VArchiviMaxPasswordLength ? ProxyPassword : HttpPassword;
    }
    return None;
}

QString COptionConnectionModel::Save() const
{
    QString reason;
    if (Check(reason) != None)
        return reason;
    ::SetProxyUse(proxyUse ? 1 : 0);
    SetProxyName(proxyUrl);
    SetProxyUserName(proxyUser);
    QString error;
    const bool proxyKept = savePassword(&SetProxyUserPassword, proxyPassword, m_loadedProxyPassword, "proxy", error);
    SetHTTPUserName(httpUser);
    const bool httpKept = savePassword(&SetHTTPUserPassword, httpPassword, m_loadedHttpPassword, "web server", error);
    return proxyKept && httpKept ? QString() : VArchiviLoadString(15972).arg(error);
}
