#pragma once
#include "dedezov_web_export.h"
#include <QString>

#include <optional>

// The values of the connection settings page: proxy on or off, its address
// and login, and the web server's login.
class DEDEZOV_WEB_EXPORT COptionConnectionModel {
public:
    enum Field { None, ProxyUrl, ProxyPassword, HttpPassword };

    bool proxyUse = false;
    QString proxyUrl;
    QString proxyUser;
    QString proxyPassword;
    QString httpUser;
    QString httpPassword;

    // Also notes the passwords as the keyring gave them: Save writes a
    // password only once it was changed.
    void Load();
    // Without a proxy the five texts are emptied, as the page shows them.
    void SetProxyUse(bool use);
    // The first value that cannot be stored, with the reason; None when all can.
    Field Check(QString &reason) const;
    // Empty when stored; else the reason (a value refused, or the keyring
    // that did not take a password typed: that password is then not kept).
    QString Save() const;

private:
    std::optional<QString> m_loadedProxyPassword;
    std::optional<QString> m_loadedHttpPassword;
};
