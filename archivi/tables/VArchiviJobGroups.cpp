#include "VArchiviJobGroups.h"
#include "VArchiviResource.h"

#include "VException.h"
#include "VdbDatabase.h"
#include "VdbServerRoles.h"

#include <QSqlQuery>

namespace {

// The roles made for the job, one name a line (a name never holds a line
// break: names with controls are refused before they reach the server).
const QString kMadeProperty = QStringLiteral("ArchiviPermissionGroups");

constexpr int kMsgOutside = 15613;
constexpr int kMsgLogin = 15614;
constexpr int kMsgReserved = 15615;

QStringList made(VdbDatabase &database)
{
    // Read from the table every time: another workstation may have made a
    // group since this connection last looked.
    QString value;
    database.Lookup(value, QStringLiteral("[Value]"), QStringLiteral("[VdbProperties]"), QStringLiteral("[Name]=?"),
                    {kMadeProperty});
    return value.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
}

} // namespace

VArchiviJobGroups::VArchiviJobGroups(VdbServerRoles &roles) : m_roles(roles)
{
}

QStringList VArchiviJobGroups::Claimed(VdbDatabase &database) const
{
    QStringList names = made(database);
    QSqlQuery q = database.Query(QStringLiteral("SELECT DISTINCT [UserName] FROM [DatabasePermission] WHERE [IsUser]=0"));
    while (q.next())
        names << q.value(0).toString();
    names.removeDuplicates();
    return names;
}

QStringList VArchiviJobGroups::GetGroups(VdbDatabase &database) const
{
    return m_roles.ExistingGroups(Claimed(database));
}

bool VArchiviJobGroups::IsGroup(VdbDatabase &database, const QString &name) const
{
    return Claimed(database).contains(name) && m_roles.KindOf(name) == VdbServerRoles::Kind::Group;
}

QStringList VArchiviJobGroups::GetMemberGroups(VdbDatabase &, const QString &group) const
{
    return m_roles.GetMemberGroups(group);
}

void VArchiviJobGroups::AddMemberGroup(VdbDatabase &database, const QString &group, const QString &member)
{
    if (m_roles.IsDirectMember(group, member))
        return;
    // Refuses a role outside the job, makes one the server lacks.
    AddGroup(database, member);
    m_roles.AddGroupMember(database, group, member);
}

VdbServerRoles::Kind VArchiviJobGroups::CheckNotOutside(VdbDatabase &database, const QString &name) const
{
    const VdbServerRoles::Kind kind = m_roles.KindOf(name);
    int message = 0;
    switch (kind) {
    case VdbServerRoles::Kind::None:
        return kind;
    case VdbServerRoles::Kind::Group:
        if (Claimed(database).contains(name))
            return kind;
        message = kMsgOutside;
        break;
    case VdbServerRoles::Kind::Login:
        message = kMsgLogin;
        break;
    case VdbServerRoles::Kind::Reserved:
        message = kMsgReserved;
        break;
    }
    V_THROW(VException, VArchiviLoadString(message).arg(name));
}

void VArchiviJobGroups::AddGroup(VdbDatabase &database, const QString &name)
{
    if (CheckNotOutside(database, name) != VdbServerRoles::Kind::None)
        return; // a group of the job already
    m_roles.CreateGroup(name);
    Enter(database, name);
}

void VArchiviJobGroups::Enter(VdbDatabase &database, const QString &name)
{
    QStringList names = made(database);
    if (names.contains(name))
        return;
    names << name;
    database.SetProperty(kMadeProperty, names.join(QLatin1Char('\n')));
}
