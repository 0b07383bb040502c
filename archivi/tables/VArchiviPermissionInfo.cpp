/*
 * Finds out what a user is on a database: administrator, owner of the archive, member of which
 * groups. Loading by archive reads the owner first and then goes on by user name to LoadGroups,
 * which compares that owner with the user, so the owner must be known before. The group names end
 * up as an SQL condition for the rights query.
 */
#include "VArchiviPermissionInfo.h"
#include "VArchiviPermission.h"
#include "VArchiviUserDirectory.h"

#include "VdbDatabase.h"

VArchiviPermissionInfo::VArchiviPermissionInfo(VdbDatabase *database, long idArchivio)
{
    Load(database, idArchivio);
}

// Leaves m_strOwner alone: loading by user name clears too, just after loading by archive has set
// the owner.
void VArchiviPermissionInfo::Clear()
{
    m_bAdministrator = 0;
    m_bOwner = 0;
    m_aGroups.clear();
}

void VArchiviPermissionInfo::Load(VdbDatabase *database, long idArchivio)
{
    Clear();
    m_strOwner.clear();
    if (!database || !VArchiviIsPermissionInUse(database))
        return;
    if (idArchivio != 0) {
        QString owner;
        if (database->Lookup(owner, QStringLiteral("[Owner]"), QStringLiteral("[Dedezov]"), QStringLiteral("[Id]=?"),
                             {idArchivio}))
            m_strOwner = owner;
    }
    Load(database, VArchiviUserDirectory::Current().GetCurrentUser(*database));
}

void VArchiviPermissionInfo::Load(VdbDatabase *database, const QString &user)
{
    Clear();
    m_strCurUser = user;
    if (!database || !VArchiviIsPermissionInUse(database) || user.isEmpty())
        return;
    LoadGroups(*database, user);
}

bool VArchiviPermissionInfo::IsAdministratorUser(VdbDatabase &database)
{
    // Does not test whether rights are in use, since the first right has to be set by an
    // administrator while the table is still empty.
    VArchiviPermissionInfo info;
    info.m_strCurUser = VArchiviUserDirectory::Current().GetCurrentUser(database);
    if (info.m_strCurUser.isEmpty())
        return false;
    info.LoadGroups(database, info.m_strCurUser);
    return info.m_bAdministrator;
}

const QStringList &VArchiviPermissionInfo::AdministratorsGroups()
{
    static const QStringList groups{QStringLiteral("QuarzelAdmin"), QStringLiteral("db_accessadmin")};
    return groups;
}

void VArchiviPermissionInfo::LoadGroups(VdbDatabase &database, const QString &user)
{
    // Only the server says who is an administrator: its own administrator,
    // the database's owner user and the members of the administrators'
    // groups, never a list a user could write himself.
    VArchiviUserDirectory &directory = VArchiviUserDirectory::Current();
    const Qt::CaseSensitivity names = directory.RoleNameCase(database);
    m_bAdministrator = directory.IsServerAdministrator(database, user);
    m_bOwner = !m_strOwner.isEmpty() && m_strOwner.compare(user, names) == 0;
    // An administrator passes without his groups' rows being read, so m_aGroups stays empty for
    // him.
    if (m_bAdministrator)
        return;

    const QStringList &adminGroups = AdministratorsGroups();
    const auto rows = directory.GetMemberships(database, user);
    for (const auto &row : rows) {
        if (row.strLogin.compare(user, names) != 0 || row.strGroup.isEmpty())
            continue;
        m_aGroups.append(row.strGroup);
        // The walk goes on after a match, so that m_aGroups ends up complete.
        if (!m_bAdministrator)
            m_bAdministrator = adminGroups.contains(row.strGroup, names)
                || row.strUser.compare(QLatin1String("dbo"), names) == 0;
    }
}

QString VArchiviPermissionInfo::GetUserNameRoles(VdbValues &values) const
{
    return UserNameCondition(m_aGroups, values);
}

QString VArchiviPermissionInfo::UserNameCondition(const QStringList &names, VdbValues &values)
{
    // An empty text cannot stand before an AND, which is why AccessAt tests GetGroups first.
    if (names.isEmpty())
        return {};
    QStringList parts;
    for (const QString &name : names) {
        parts << QStringLiteral("[UserName]=?");
        values << name;
    }
    // Two names give ([UserName]=? OR [UserName]=?); without the brackets a following AND would
    // bind to the last name only.
    return QLatin1Char('(') + parts.join(QLatin1String(" OR ")) + QLatin1Char(')');
}
