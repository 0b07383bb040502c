#include "COptionConnectionModel.h"

#include "VArchiviConnection.h"
#include "VArchiviResource.h"

void COptionConnectionModel::Load()
{
    proxyUse = GetProxyUse() == 1;
    proxyUrl = GetProxyName();
    proxyUser = GetProxyUserName();
    proxyPassword = GetProxyUserPassword();
    httpUser = GetHTTPUserName();
    httpPassword = GetHTTPUserPassword();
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
    const bool proxyKept = SetProxyUserPassword(proxyPassword, &error);
    SetHTTPUserName(httpUser);
    const bool httpKept = SetHTTPUserPassword(httpPassword, &error);
    return proxyKept && httpKept ? QString() : VArchiviLoadString(15972).arg(error);
}
