#pragma once
#include "dedezov_web_export.h"
#include <QString>

// Connection settings of the suite's web access, section "Program" of the
// suite's configuration. Every function reads or writes the settings at once.
// The two passwords never reach the settings file: they live in the system
// keyring (VSecretStore). A keyring that refuses keeps nothing, so the
// password is asked again where it is needed.

DEDEZOV_WEB_EXPORT int GetProxyUse();
DEDEZOV_WEB_EXPORT void SetProxyUse(int use);
DEDEZOV_WEB_EXPORT QString GetProxyName();
DEDEZOV_WEB_EXPORT void SetProxyName(const QString &name);
DEDEZOV_WEB_EXPORT QString GetProxyUserName();
DEDEZOV_WEB_EXPORT void SetProxyUserName(const QString &name);
DEDEZOV_WEB_EXPORT QString GetProxyUserPassword();
// False when the keyring refused the password (error says why).
DEDEZOV_WEB_EXPORT bool SetProxyUserPassword(const QString &password, QString *error = nullptr);
DEDEZOV_WEB_EXPORT QString GetHTTPUserName();
DEDEZOV_WEB_EXPORT void SetHTTPUserName(const QString &name);
DEDEZOV_WEB_EXPORT QString GetHTTPUserPassword();
DEDEZOV_WEB_EXPORT bool SetHTTPUserPassword(const QString &password, QString *error = nullptr);

// Base addresses of the suite's web services ("Program"/"WebService" for the
// archive lists, "Program"/"UpdateService" for updates): settings, so that an
// office or a test can point them elsewhere; https is required.
DEDEZOV_WEB_EXPORT QString VArchiviGetWebServiceUrl();
DEDEZOV_WEB_EXPORT QString VArchiviGetUpdateServiceUrl();

// Passwords are limited to this many characters by every entry field.
constexpr int VArchiviMaxPasswordLength = 50;
