#pragma once
#include "dedezov_export.h"
#include <QStringList>

// Who counts as an administrator of the archives, section "Permission" of
// the suite's shared settings: logins, groups (roles) and the database user
// a login may be mapped to. Names are compared without regard to case.
struct DEDEZOV_EXPORT VArchiviPermissionSettings {
    QStringList aAdminLogins{QStringLiteral("sa")};
    QStringList aAdminGroups{QStringLiteral("QuarzelAdmin"), QStringLiteral("db_accessadmin")};
    QStringList aAdminUsers{QStringLiteral("dbo")};

    // The settings, each list separated by ";"; a missing entry keeps its
    // default.
    static VArchiviPermissionSettings Read();

    static bool Contains(const QStringList &names, const QString &name);
};
