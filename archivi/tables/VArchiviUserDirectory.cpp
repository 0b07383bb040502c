#include "VArchiviUserDirectory.h"

#include "VArchiviJobGroups.h"

#include "VdbDatabase.h"
#include "VdbServerRoles.h"

namespace {

// The login of the connection and the groups (roles) the database server
// gives it; a file has no groups.
class DefaultDirectory : public VArchiviUserDirectory {
public:
    QString GetCurrentUser(VdbDatabase &database) override { return database.GetUser(); }
    QList<Membership> GetMemberships(VdbDatabase &database, const QString &login) override
    {
        QList<Membership> rows;
        for (const VdbRoleMembership &m : database.GetRoleMemberships(login))
            rows.append({m.strLogin, m.strGroup, m.strUser});
        return rows;
    }
    // PostgreSQL has no administrator by name: its superusers come as the
    // owner's user "dbo" in the memberships. Its names are case-sensitive:
    // "quarzeladmin" is another role than "QuarzelAdmin".
    bool IsServerAdministrator(VdbDatabase &, const QString &) override { return false; }
    Qt::CaseSensitivity RoleNameCase(VdbDatabase &database) override
    {
        return database.IsServer() ? Qt::CaseSensitive : Qt::CaseInsensitive;
    }
};

DefaultDirectory s_default;
VArchiviUserDirectory *s_current = nullptr;

} // namespace

VArchiviUserDirectory::~VArchiviUserDirectory() = default;

QStringList VArchiviUserDirectory::GetUsers(VdbDatabase &database)
{
    return database.GetRoles(true);
}

QStringList VArchiviUserDirectory::GetGroups(VdbDatabase &database)
{
    if (!database.IsServer())
        return {};
    VdbServerRoles roles(database);
    return VArchiviJobGroups(roles).GetGroups(database);
}

bool VArchiviUserDirectory::IsServerAdministrator(VdbDatabase &, const QString &login)
{
    return login.compare(QLatin1String("sa"), Qt::CaseInsensitive) == 0;
}

Qt::CaseSensitivity VArchiviUserDirectory::RoleNameCase(VdbDatabase &)
{
    return Qt::CaseInsensitive;
}

VArchiviUserDirectory &VArchiviUserDirectory::Current()
{
    return s_current ? *s_current : s_default;
}

VArchiviUserDirectory *VArchiviUserDirectory::Install(VArchiviUserDirectory *directory)
{
    VArchiviUserDirectory *previous = s_current;
    s_current = directory;
    return previous;
}
