#include "VdbServerRoles.h"
#include "VdbDatabase.h"
#include "VdbException.h"

#include <QSqlQuery>

namespace {

// The longest name the server keeps (NAMEDATALEN - 1 bytes); it would cut
// a longer one short without an error.
constexpr int kMaxNameBytes = 63;

// The login and group roles of the server, without its own (pg_...).
const QString kOwnRoles = QStringLiteral("substr(r.rolname, 1, 3) <> 'pg_'");

void requireServer(const VdbDatabase &database)
{
    if (!database.IsServer())
        V_THROW(VdbException, QStringLiteral("Utenti e gruppi esistono solo su un database server / "
                                             "Users and groups exist only on a server database"));
}

QStringList names(QSqlQuery query)
{
    QStringList out;
    while (query.next())
        out << query.value(0).toString();
    return out;
}

bool any(QSqlQuery query)
{
    return query.next();
}

// The database as an identifier of the server's SQL.
QString databaseIdentifier(VdbDatabase &database)
{
    QSqlQuery q = database.Query(QStringLiteral("SELECT current_database()"));
    return VdbServerRoles::Identifier(q.next() ? q.value(0).toString() : QString());
}

} // namespace

VdbServerRoles::VdbServerRoles(VdbDatabase &database) : m_database(database)
{
}

QString VdbServerRoles::Identifier(const QString &name)
{
    if (name.isEmpty() || name.contains(QChar(0)) || name.toUtf8().size() > kMaxNameBytes)
        V_THROW(VdbException, QStringLiteral("Nome di utente o gruppo non valido sul server: \"%1\" / "
                                             "Invalid user or group name on the server: \"%1\"")
                                  .arg(QString(name).remove(QChar(0))));
    QString quoted = name;
    quoted.replace(QLatin1Char('"'), QStringLiteral("\"\""));
    return QLatin1Char('"') + quoted + QLatin1Char('"');
}

bool VdbServerRoles::IsUser(const QString &name) const
{
    requireServer(m_database);
    return any(m_database.Query(QStringLiteral("SELECT 1 FROM pg_roles r WHERE r.rolname = ? AND r.rolcanlogin AND ") + kOwnRoles,
                                {name}));
}

QStringList VdbServerRoles::GetDatabaseUsers(VdbDatabase &database) const
{
    requireServer(database);
    return names(database.Query(QStringLiteral("SELECT r.rolname FROM pg_roles r WHERE r.rolcanlogin AND ") + kOwnRoles
                                + QStringLiteral(" AND has_database_privilege(r.oid, current_database(), 'CONNECT') "
                                                 "ORDER BY r.rolname")));
}

QStringList VdbServerRoles::GetGroupUsers(VdbDatabase &database, const QString &group) const
{
    // The logins that are members of the group themselves, not through
    // another group: those are what an import makes members again.
    requireServer(database);
    return names(database.Query(QStringLiteral("SELECT r.rolname FROM pg_auth_members m JOIN pg_roles r ON r.oid = m.member "
                                               "JOIN pg_roles g ON g.oid = m.roleid WHERE g.rolname = ? AND r.rolcanlogin AND ")
                                    + kOwnRoles + QStringLiteral(" ORDER BY r.rolname"),
                                {group}));
}

bool VdbServerRoles::IsDatabaseUser(VdbDatabase &database, const QString &name) const
{
    requireServer(database);
    return any(database.Query(QStringLiteral("SELECT 1 FROM pg_roles r WHERE r.rolname = ? AND r.rolcanlogin AND ") + kOwnRoles
                                  + QStringLiteral(" AND has_database_privilege(r.oid, current_database(), 'CONNECT')"),
                              {name}));
}

void VdbServerRoles::AddDatabaseAccess(VdbDatabase &database, const QString &name)
{
    requireServer(database);
    database.ExecuteNative(QStringLiteral("GRANT CONNECT ON DATABASE %1 TO %2").arg(databaseIdentifier(database), Identifier(name)));
}

void VdbServerRoles::AddGroupMember(VdbDatabase &database, const QString &group, const QString &name)
{
    requireServer(database);
    database.ExecuteNative(QStringLiteral("GRANT %1 TO %2").arg(Identifier(group), Identifier(name)));
}

QStringList VdbServerRoles::GetGroups(VdbDatabase &database) const
{
    requireServer(database);
    return names(database.Query(QStringLiteral("SELECT r.rolname FROM pg_roles r WHERE NOT r.rolcanlogin AND ") + kOwnRoles
                                + QStringLiteral(" ORDER BY r.rolname")));
}

bool VdbServerRoles::IsGroup(VdbDatabase &database, const QString &name) const
{
    requireServer(database);
    return any(database.Query(QStringLiteral("SELECT 1 FROM pg_roles r WHERE r.rolname = ? AND NOT r.rolcanlogin AND ") + kOwnRoles,
                              {name}));
}

void VdbServerRoles::RemoveGroup(VdbDatabase &database, const QString &name)
{
    // Never a login: a group's name in a file must not drop a person.
    requireServer(database);
    if (!IsGroup(database, name))
        V_THROW(VdbException, QStringLiteral("Il gruppo non esiste sul server: \"%1\" / The group does not exist on the server: \"%1\"")
                                  .arg(name));
    database.ExecuteNative(QStringLiteral("DROP ROLE %1").arg(Identifier(name)));
}

void VdbServerRoles::AddGroup(VdbDatabase &database, const QString &name)
{
    requireServer(database);
    database.ExecuteNative(QStringLiteral("CREATE ROLE %1 NOLOGIN").arg(Identifier(name)));
}
