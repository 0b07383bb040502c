#pragma once
#include "dedezov_export.h"
#include <QList>
#include <QString>

class VdbDatabase;

// Who the user of a connection is and which groups (roles) the database
// server gives each login. A server back end installs its own directory at
// start-up; the default one knows the connection's login and no groups, so
// nobody is administrator by group there.
class DEDEZOV_EXPORT VArchiviUserDirectory {
public:
    // One group of one login, and the database user the login maps to.
    struct Membership {
        QString strLogin;
        QString strGroup;
        QString strUser;
    };

    virtual ~VArchiviUserDirectory();

    // The login of the connection.
    virtual QString GetCurrentUser(VdbDatabase &database) = 0;
    // The memberships of a login (rows of other logins are ignored by callers).
    virtual QList<Membership> GetMemberships(VdbDatabase &database, const QString &login) = 0;

    // The directory in use; the default one until another is installed.
    static VArchiviUserDirectory &Current();
    // Installs a directory (not owned; null restores the default). Returns
    // the previous one so that a scope can put it back.
    static VArchiviUserDirectory *Install(VArchiviUserDirectory *directory);
};
