#pragma once
#include "dedezov_export.h"
#include <QList>
#include <QString>
#include <QStringList>

class VdbDatabase;

// Who the user of a connection is and which groups (roles) the database
// server gives each login. The default directory asks the database: on a
// server the login and its roles, direct or through other roles (the
// database's owner and a superuser stand for the owner user "dbo", in the
// group "db_owner"), with names compared exactly as the server does; on a
// file the session's user and no groups, so nobody is administrator by group
// there. Tests install a directory of their own.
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
    // Everyone who may be given rights: the logins of the server and the
    // groups of the job (a file: its user alone, no groups). Only read.
    virtual QStringList GetUsers(VdbDatabase &database);
    virtual QStringList GetGroups(VdbDatabase &database);
    // Whether the login is the server's own administrator, above every
    // database: by default the login "sa" in any letter case. A server that
    // has no such name tells it through the memberships instead.
    virtual bool IsServerAdministrator(VdbDatabase &database, const QString &login);
    // How the server compares the names of logins and groups; by default
    // without regard to case.
    virtual Qt::CaseSensitivity RoleNameCase(VdbDatabase &database);

    // The directory in use; the default one until another is installed.
    static VArchiviUserDirectory &Current();
    // Installs a directory (not owned; null restores the default). Returns
    // the previous one so that a scope can put it back.
    static VArchiviUserDirectory *Install(VArchiviUserDirectory *directory);
};
