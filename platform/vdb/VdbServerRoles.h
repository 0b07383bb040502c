#pragma once
#include "vdb_export.h"
#include "VdbGroups.h"
#include "VdbUsers.h"

// The users and groups of a database on the PostgreSQL server: users are
// the login roles that may connect to the database (CONNECT, also through
// PUBLIC or a group), groups are the roles without login, as the program
// takes them for the groups of its permission rows; the server's own roles
// (pg_...) are neither. Roles belong to the whole server, so a group made
// here is one of every database of the server.
//
// Names come from files and people: each is written into the server's SQL
// as a quoted identifier (never as SQL text), and a name the server would
// change (empty, with a NUL, longer than the server keeps) is refused. A
// refusal of the server (a login without the right to make roles) comes as
// a VdbException with the server's reason.
class VDB_EXPORT VdbServerRoles : public VdbUsers, public VdbGroups {
public:
    // database: where the server is asked whether a login exists.
    explicit VdbServerRoles(VdbDatabase &database);

    bool IsUser(const QString &name) const override;
    QStringList GetDatabaseUsers(VdbDatabase &database) const override;
    QStringList GetGroupUsers(VdbDatabase &database, const QString &group) const override;
    bool IsDatabaseUser(VdbDatabase &database, const QString &name) const override;
    void AddDatabaseAccess(VdbDatabase &database, const QString &name) override;
    void AddGroupMember(VdbDatabase &database, const QString &group, const QString &name) override;

    QStringList GetGroups(VdbDatabase &database) const override;
    bool IsGroup(VdbDatabase &database, const QString &name) const override;
    void RemoveGroup(VdbDatabase &database, const QString &name) override;
    void AddGroup(VdbDatabase &database, const QString &name) override;

    // A role name as an identifier of the server's SQL ("a""b" for a"b);
    // throws VdbException for a name the server cannot keep as it is.
    static QString Identifier(const QString &name);

private:
    VdbDatabase &m_database;
};
