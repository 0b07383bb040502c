#include "VArchiviJobGroups.h"
#include "VArchiviPermissionInfo.h"
#include "VArchiviResource.h"

#include "VException.h"
#include "VdbDatabase.h"
#include "VdbException.h"
#include "VdbServerRoles.h"
#include "VdbServerTrust.h"
#include "VdbTransaction.h"

#include <QDebug>
#include <QSqlQuery>

namespace {

// Where earlier versions listed the roles they made for the job, one name
// a line. Any person of the job may write it, so it decides nothing now;
// it only tells a group of an earlier version apart in a refusal.
const QString kOldListProperty = QStringLiteral("ArchiviPermissionGroups");

// The key of the job's lock on its groups; the server keeps such locks per
// database, so one key serves every job.
constexpr qint64 kGroupsLock = 0x4465646547727073; // "DedeGrps"

constexpr int kMsgOutside = 15613;
constexpr int kMsgLogin = 15614;
constexpr int kMsgReserved = 15615;
constexpr int kMsgNotMarked = 15640;
constexpr int kMsgAdministrators = 15641;
constexpr int kMsgItself = 15642;
constexpr int kMsgCircle = 15643;
constexpr int kMsgTaken = 15645;
constexpr int kMsgLockHeld = 15653;
constexpr int kMsgOtherDatabase = 15655;

const QString kMarkPrefix = QStringLiteral("Dedezov job group: ");

bool isAdministratorsGroup(const QString &name)
{
    // The server compares role names exactly.
    return VArchiviPermissionInfo::AdministratorsGroups().contains(name, Qt::CaseSensitive);
}

} // namespace

VArchiviJobGroups::VArchiviJobGroups(VdbServerRoles &roles) : m_roles(roles)
{
}

QString VArchiviJobGroups::Mark(const QString &database, qint64 oid)
{
    return kMarkPrefix + database + QStringLiteral(" (oid %1)").arg(oid);
}

QString VArchiviJobGroups::JobMark() const
{
    if (m_mark.isEmpty())
        m_mark = Mark(m_roles.CurrentDatabase(), m_roles.CurrentDatabaseOid());
    return m_mark;
}

bool VArchiviJobGroups::MarkedForAnother(const QString &comment) const
{
    // The name alone (the mark of earlier versions) or the name with
    // another database's number: a database that had this name once.
    const QString name = kMarkPrefix + m_roles.CurrentDatabase();
    return comment == name || (comment.startsWith(name + QStringLiteral(" (oid ")) && comment != JobMark());
}

QStringList VArchiviJobGroups::GroupsMarkedForAnother() const
{
    QStringList out;
    for (const auto &[name, comment] : m_roles.GroupsWithCommentStarting(kMarkPrefix + m_roles.CurrentDatabase()))
        if (MarkedForAnother(comment) && !isAdministratorsGroup(name))
            out << name;
    return out;
}

bool VArchiviJobGroups::IsMarked(const QString &name) const
{
    return !isAdministratorsGroup(name) && m_roles.CommentOf(name) == JobMark();
}

QStringList VArchiviJobGroups::GetGroups(VdbDatabase &) const
{
    QStringList groups = m_roles.GroupsWithComment(JobMark());
    groups.removeIf(isAdministratorsGroup);
    return groups;
}

bool VArchiviJobGroups::IsGroup(VdbDatabase &, const QString &name) const
{
    return m_roles.KindOf(name) == VdbServerRoles::Kind::Group && IsMarked(name);
}

QStringList VArchiviJobGroups::GetMemberGroups(VdbDatabase &, const QString &group) const
{
    return m_roles.GetMemberGroups(group);
}

void VArchiviJobGroups::AddMemberGroup(VdbDatabase &database, const QString &group, const QString &member)
{
    // The server refuses both with its own words, and only after the
    // statement: told here, by name, before anything is asked of it.
    if (member == group)
        V_THROW(VException, VArchiviLoadString(kMsgItself).arg(group));
    if (m_roles.IsDirectMember(group, member))
        return;
    // Refuses a role outside the job, makes one the server lacks.
    AddGroup(database, member);
    if (m_roles.IsMember(member, group))
        V_THROW(VException, VArchiviLoadString(kMsgCircle).arg(member, group));
    m_roles.AddGroupMember(database, group, member);
}

bool VArchiviJobGroups::NamedByTables(VdbDatabase &database, const QString &name) const
{
    QString oldList;
    database.Lookup(oldList, QStringLiteral("[Value]"), QStringLiteral("[VdbProperties]"), QStringLiteral("[Name]=?"),
                    {kOldListProperty});
    if (oldList.split(QLatin1Char('\n')).contains(name))
        return true;
    long rows = 0;
    database.Lookup(rows, QStringLiteral("COUNT(*)"), QStringLiteral("[DatabasePermission]"),
                    QStringLiteral("[UserName]=? AND [IsUser]=0"), {name});
    return rows > 0;
}

VdbServerRoles::Kind VArchiviJobGroups::CheckNotOutside(VdbDatabase &database, const QString &name) const
{
    if (isAdministratorsGroup(name))
        V_THROW(VException, VArchiviLoadString(kMsgAdministrators).arg(name));
    const VdbServerRoles::Kind kind = m_roles.KindOf(name);
    int message = 0;
    switch (kind) {
    case VdbServerRoles::Kind::None:
        return kind;
    case VdbServerRoles::Kind::Group:
        if (IsMarked(name))
            return kind;
        if (MarkedForAnother(m_roles.CommentOf(name)))
            V_THROW(VException, VArchiviLoadString(kMsgOtherDatabase).arg(name, m_roles.CurrentDatabase()));
        message = NamedByTables(database, name) ? kMsgNotMarked : kMsgOutside;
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
    Create(database, name);
}

void VArchiviJobGroups::Create(VdbDatabase &database, const QString &name)
{
    try {
        // A step of its own, so that a failure leaves the rest of the
        // transaction able to ask the server why.
        VdbTransaction step(database);
        m_roles.CreateGroup(name);
        m_roles.SetComment(name, JobMark());
        step.CommitTrans();
    } catch (const VdbException &e) {
        // Made on the server meanwhile by someone outside the job's lock
        // (another job, another application): the server's words name its
        // catalogue's index, the user is told the name.
        if (m_roles.KindOf(name) == VdbServerRoles::Kind::None)
            throw;
        qWarning().noquote() << QStringLiteral("rights: role \"%1\" was made meanwhile on the server: %2").arg(name, e.engineText());
        V_THROW(VException, VArchiviLoadString(kMsgTaken).arg(name));
    }
}

qint64 VArchiviJobGroups::LockKey()
{
    return kGroupsLock;
}

void VArchiviJobGroups::Lock(VdbDatabase &database)
{
    // Any login of the server may take an advisory lock of any key, so
    // the wait is bounded: the user learns why nothing happens.
    VdbServerTrust trust(database);
    if (trust.LockAdvisory(kGroupsLock, LockWaitSeconds()))
        return;
    const QStringList holders = trust.AdvisoryHolders(kGroupsLock);
    qWarning().noquote() << QStringLiteral("rights: the lock of the job's groups is held by %1")
                                .arg(holders.isEmpty() ? QStringLiteral("a connection that has let it go since") : holders.join(QStringLiteral(", ")));
    V_THROW(VException, VArchiviLoadString(kMsgLockHeld).arg(LockWaitSeconds()));
}
