#include "VArchiviUserDirectory.h"

#include "VdbDatabase.h"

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
    return database.GetRoles(false);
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
