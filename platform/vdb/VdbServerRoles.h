#pragma once
#include "vdb_export.h"
#include "VdbUsers.h"

#include <QList>
#include <QPair>

// The roles of a PostgreSQL server as a job database sees them: users are
// the login roles that may connect to the database (CONNECT, also through
// PUBLIC or a group); a group is a role without login. Roles belong to the
// whole server, not to one database, so this class only reads what the
// server has and changes no more than the one membership or access it is
// asked for: it never drops a role, never alters one, and never touches
// the server's own roles (pg_...). Which groups belong to a job is the
// archive library's business.
//
// Names come from files and people: each is written into the server's SQL
// as a quoted identifier (never as SQL text), and a name the server would
// change (empty, with a NUL, longer than the server keeps) is refused. A
// refusal of the server (a login without the right to make roles or grant
// a membership) comes as a VdbException with the server's reason.
class VDB_EXPORT VdbServerRoles : public VdbUsers {
public:
    enum class Kind { None, Login, Group, Reserved };

    // database: where the server is asked.
    explicit VdbServerRoles(VdbDatabase &database);

    // What the server has under that exact name; the server's own names
    // (pg_..., and the words of IsReservedWord) are Reserved whether a role
    // has them or not.
    Kind KindOf(const QString &name) const;

    bool IsUser(const QString &name) const override;
    // Logins that may connect to the database.
    QStringList GetDatabaseUsers(VdbDatabase &database) const override;
    // The direct members of the group that are logins and may connect to
    // the database: what an export writes and an import keeps in step.
    QStringList GetGroupUsers(VdbDatabase &database, const QString &group) const override;
    bool IsDatabaseUser(VdbDatabase &database, const QString &name) const override;
    // GRANT CONNECT; the server answers a grantor without the right to give
    // it with a warning only, so the result is checked and a grant that did
    // not take throws.
    void AddDatabaseAccess(VdbDatabase &database, const QString &name) override;
    void AddGroupMember(VdbDatabase &database, const QString &group, const QString &name) override;
    void RemoveGroupMember(VdbDatabase &database, const QString &group, const QString &name) override;

    // The direct members of a role that are roles without login.
    QStringList GetMemberGroups(const QString &role) const;
    bool IsDirectMember(const QString &role, const QString &member) const;
    // Those of the names that are roles without login, in the server's order.
    QStringList ExistingGroups(const QStringList &names) const;
    // Whether member is a member of role, directly or through other roles.
    bool IsMember(const QString &role, const QString &member) const;
    // Whether the connection's login may read a table of the database.
    bool MayRead(const QString &table) const;
    // Every right the connection's login holds, as it stands now (also
    // through the roles it is a member of), on the database, on the schemas
    // of its search path and on their tables, views and sequences: one
    // "right on object" text each, sorted. Compared before and after a
    // change of memberships, it tells what the change took away.
    QStringList HeldRights() const;
    // Makes a role without login; it must not exist.
    void CreateGroup(const QString &name);

    // The comment the server keeps on a role (empty when none). Only a
    // superuser or a login with CREATEROLE may set one, so it can say what
    // a role is for where a row of a table could be written by anyone.
    QString CommentOf(const QString &name) const;
    void SetComment(const QString &name, const QString &comment);
    // The roles without login whose comment is exactly that text, in the
    // server's order.
    QStringList GroupsWithComment(const QString &comment) const;
    // The roles without login whose comment begins with that text, each
    // with its comment, in the server's order.
    QList<QPair<QString, QString>> GroupsWithCommentStarting(const QString &start) const;
    // The database the connection is on, and its number on the server
    // (a database made later under the same name has another).
    QString CurrentDatabase() const;
    qint64 CurrentDatabaseOid() const;

    // A role name as an identifier of the server's SQL ("a""b" for a"b);
    // throws VdbException for a name the server cannot keep as it is.
    static QString Identifier(const QString &name);
    // Throws VdbException, naming it, for a name that a person could not
    // read as it stands: besides what Identifier refuses, invisible
    // characters (controls, format marks, spaces other than the plain one),
    // characters written right to left, which can make one name look like
    // another, and spaces at its start or end; and for the words the
    // server's SQL reads as something other than a role (PUBLIC, NONE,
    // CURRENT_USER, CURRENT_ROLE, SESSION_USER) in any letter case.
    static void CheckReadableName(const QString &name);
    // Whether the name is, in any letter case, a word the server's SQL
    // reads as something other than a role: PUBLIC, NONE, CURRENT_USER,
    // CURRENT_ROLE, SESSION_USER.
    static bool IsReservedWord(const QString &name);

private:
    VdbDatabase &m_database;
};
