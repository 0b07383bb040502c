#pragma once
#include "dedezov_export.h"
#include "VdbGroups.h"
#include "VdbServerRoles.h"

// The groups of a job database on a PostgreSQL server. The server's roles
// are shared by every database on it, so a job's groups are only the roles
// without login that this program made for it: each carries, as the
// server's comment on the role, the mark of the job (see Mark). Only a
// superuser or a login with CREATEROLE may set a comment on a role, so
// nothing a person of the job writes into its tables (rights rows,
// properties) makes a role the job's. The administrators' groups are never
// the job's: they belong to the server's administrator. Every other role
// (another application's, a login, the server's own) is outside: read,
// never changed, and refused by name when a rights file names it as a
// group.
class DEDEZOV_EXPORT VArchiviJobGroups : public VdbGroups {
public:
    explicit VArchiviJobGroups(VdbServerRoles &roles);

    QStringList GetGroups(VdbDatabase &database) const override;
    bool IsGroup(VdbDatabase &database, const QString &name) const override;
    QStringList GetMemberGroups(VdbDatabase &database, const QString &group) const override;
    // Refuses, naming them, a group made a member of itself and one that
    // would close a circle of memberships.
    void AddMemberGroup(VdbDatabase &database, const QString &group, const QString &member) override;
    // Makes the role and marks it as the job's, in one step of the open
    // transaction; a name the server already has is refused unless it is a
    // group of the job (nothing to do), and so is an administrators' group.
    void AddGroup(VdbDatabase &database, const QString &name) override;

    // Holds the job's groups until the open transaction ends: another
    // change of them (an import into the same job from elsewhere) waits
    // for it, so that two never interleave. The wait is bounded
    // (LockWaitSeconds): past it, throws VException saying that another
    // import holds the lock (the log names who).
    void Lock(VdbDatabase &database);
    static qint64 LockKey();
    static int LockWaitSeconds() { return 10; }

    // The comment that marks a role as a group of the job database of that
    // name and number (the server's oid): a database made later under the
    // same name has another number, so it never takes the groups of a job
    // renamed or dropped.
    static QString Mark(const QString &database, qint64 oid);
    // The groups that carry the mark of another database of this job's
    // name, or the name-only mark of an earlier version: never the job's.
    QStringList GroupsMarkedForAnother() const;

private:
    // Throws VException, naming the role, when name is taken on the server
    // by anything that is not a group of the job, or is an administrators'
    // group; else what the server has under it (None or Group).
    VdbServerRoles::Kind CheckNotOutside(VdbDatabase &database, const QString &name) const;
    bool IsMarked(const QString &name) const;
    // Whether a role's comment is the mark of another database of this
    // job's name (or of an earlier version, which gave the name only).
    bool MarkedForAnother(const QString &comment) const;
    // Whether the job's own tables (rights rows, the list of earlier
    // versions) call the role a group of the job: they decide nothing, but
    // a role they name that the server does not mark is told apart.
    bool NamedByTables(VdbDatabase &database, const QString &name) const;
    QString JobMark() const;
    void Create(VdbDatabase &database, const QString &name);

    VdbServerRoles &m_roles;
    mutable QString m_mark; // the job's mark, asked once
};
