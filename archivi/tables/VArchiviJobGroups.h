#pragma once
#include "dedezov_export.h"
#include "VdbGroups.h"
#include "VdbServerRoles.h"

// The groups of a job database on a PostgreSQL server. The server's roles
// are shared by every database on it, so a job's groups are only the roles
// without login that belong to it: those this program made for the job
// (kept in a list of the job database) and those its rights rows name.
// Every other role (another application's, a login, the server's own) is
// outside: read, never changed, and refused by name when a rights file
// names it as a group.
class DEDEZOV_EXPORT VArchiviJobGroups : public VdbGroups {
public:
    explicit VArchiviJobGroups(VdbServerRoles &roles);

    QStringList GetGroups(VdbDatabase &database) const override;
    bool IsGroup(VdbDatabase &database, const QString &name) const override;
    QStringList GetMemberGroups(VdbDatabase &database, const QString &group) const override;
    void AddMemberGroup(VdbDatabase &database, const QString &group, const QString &member) override;
    // Makes the role and enters it in the job's list; a name the server
    // already has is refused unless it is a group of the job (nothing to do).
    void AddGroup(VdbDatabase &database, const QString &name) override;

private:
    // Throws VException, naming the role, when name is taken on the server
    // by anything that is not a group of the job; else what the server has
    // under it (None or Group).
    VdbServerRoles::Kind CheckNotOutside(VdbDatabase &database, const QString &name) const;
    // Every name the job calls a group of its own, whether the role exists.
    QStringList Claimed(VdbDatabase &database) const;
    void Enter(VdbDatabase &database, const QString &name);

    VdbServerRoles &m_roles;
};
