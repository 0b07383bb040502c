#pragma once
#include "vdb_export.h"
#include <QString>
#include <QStringList>

class VdbDatabase;

// The logins of a database server and their access to one database, as the
// server keeps them. Embedded file databases have no server users; a server
// back end implements this directory, and the rights exchange reads and
// writes users only through it.
class VDB_EXPORT VdbUsers {
public:
    virtual ~VdbUsers();

    // Whether the server knows the login.
    virtual bool IsUser(const QString &name) const = 0;
    // The users with access to the database, in the server's order.
    virtual QStringList GetDatabaseUsers(VdbDatabase &database) const = 0;
    // The members of a group of the database.
    virtual QStringList GetGroupUsers(VdbDatabase &database, const QString &group) const = 0;
    virtual bool IsDatabaseUser(VdbDatabase &database, const QString &name) const = 0;
    // Gives the login access to the database.
    virtual void AddDatabaseAccess(VdbDatabase &database, const QString &name) = 0;
    virtual void AddGroupMember(VdbDatabase &database, const QString &group, const QString &name) = 0;
    // Takes the login out of the group; nothing else of either changes.
    virtual void RemoveGroupMember(VdbDatabase &database, const QString &group, const QString &name) = 0;
};
