/*
 * Reads and changes the login and group roles of a PostgreSQL server through its pg_catalog
 * tables. Questions are queries with bound values, reduced by the helpers names and any to a list
 * or a yes or no. GRANT, REVOKE and CREATE ROLE cannot take bound names, so there the names pass
 * through Identifier, which checks and quotes them. Changes to access, membership and comments are
 * then read back, and throwNotDone reports one that did not take effect. Methods that query the
 * server first call requireServer, directly or through KindOf. Those given a database ask about,
 * or run their statement on, that connection.
 */
#include "VdbServerRoles.h"
#include "VdbDatabase.h"
#include "VdbException.h"

#include <QSqlQuery>

namespace {

// The longest name the server keeps (NAMEDATALEN - 1 bytes); it would cut
// a longer one short without an error.
constexpr int kMaxNameBytes = 63;

// The login and group roles of the server, without its own (pg_...).
const QString kOwnRoles = QStringLiteral("pg_catalog.substr(r.rolname, 1, 3) <> 'pg_'");
// Like kOwnRoles, this is a piece of a WHERE clause and needs pg_roles under the alias r. It asks
// about the database of the connection running the query, and counts rights that come through
// PUBLIC or an inherited role as well as direct ones.
const QString kMayConnect = QStringLiteral("pg_catalog.has_database_privilege(r.oid, pg_catalog.current_database(), 'CONNECT')");

// The queries below read pg_catalog, which the embedded engine does not have, so the call is
// refused here with a clear message.
void requireServer(const VdbDatabase &database)
{
    if (!database.IsServer())
        V_THROW(VdbException, QStringLiteral("Utenti e gruppi esistono solo su un database server / "
                                             "Users and groups exist only on a server database"));
}

// Reads the first column only, in the order of the query; no rows give an empty list. The query is
// taken by value so that a temporary result can be passed and stepped through.
QStringList names(QSqlQuery query)
{
    QStringList out;
    while (query.next())
        out << query.value(0).toString();
    return out;
}

// The queries used with this select a constant, so whether a row exists is the whole answer.
bool any(QSqlQuery query)
{
    return query.next();
}

// An empty result is refused later by Identifier, so no GRANT is written with an empty database
// name.
QString currentDatabase(VdbDatabase &database)
{
    QSqlQuery q = database.Query(QStringLiteral("SELECT pg_catalog.current_database()"));
    return q.next() ? q.value(0).toString() : QString();
}

// What the server did not do although the statement passed: it warns
// instead of failing where the grantor lacks a right (a GRANT that gives
// nothing), so every change is read back.
[[noreturn]] void throwNotDone(const QString &statement, const QString &reason)
{
    // Both values go into one arg call, so a "%2" within a role name in the statement is left as
    // text and not filled in.
    VdbException e(QStringLiteral("%1: il server non l'ha eseguito (%2) / the server did not carry it out (%2)")
                       .arg(statement, reason),
                   __FILE__, __LINE__);
    e.setEngineText(reason);
    throw e;
}

// The words that stand for something other than a role where the server's
// SQL expects one (GRANT ... TO PUBLIC, CURRENT_USER, ...): a role so named,
// in whatever case, would read as another.
const QStringList kReservedWords{QStringLiteral("public"), QStringLiteral("none"), QStringLiteral("current_user"),
                                 QStringLiteral("current_role"), QStringLiteral("session_user")};

// Decides on one whole code point. The ordinary space passes, while other spaces such as the
// no-break space U+00A0 do not.
bool isInvisibleOrRightToLeft(char32_t c)
{
    if (c == U' ')
        return false;
    switch (QChar::category(c)) {
    case QChar::Other_Control:
    case QChar::Other_Format:
    case QChar::Other_Surrogate:
    case QChar::Other_PrivateUse:
    case QChar::Other_NotAssigned:
    case QChar::Separator_Space:
    case QChar::Separator_Line:
    case QChar::Separator_Paragraph:
        return true;
    default:
        break;
    }
    // Letters of right-to-left scripts have an ordinary letter category, so only their direction
    // gives them away: Hebrew alef U+05D0 passes the first switch and is caught here.
    switch (QChar::direction(c)) {
    case QChar::DirR:
    case QChar::DirAL:
    case QChar::DirRLE:
    case QChar::DirRLO:
    case QChar::DirRLI:
        return true;
    default:
        return false;
    }
}

} // namespace

VdbServerRoles::VdbServerRoles(VdbDatabase &database) : m_database(database)
{
}

// Returns the name with its enclosing quotes, ready to be placed in a statement. The limit counts
// UTF-8 bytes and not characters: 63 letters "a" pass, while 40 letters "è" make 80 bytes and are
// refused. The null character is taken out of the name shown in the message.
QString VdbServerRoles::Identifier(const QString &name)
{
    if (name.isEmpty() || name.contains(QChar(0)) || name.toUtf8().size() > kMaxNameBytes)
        V_THROW(VdbException, QStringLiteral("Nome di utente o gruppo non valido sul server: \"%1\" / "
                                             "Invalid user or group name on the server: \"%1\"")
                                  .arg(QString(name).remove(QChar(0))));
    QString quoted = name;
    // A quote within the name is doubled, so that it cannot end the identifier: a"b becomes
    // "a""b".
    quoted.replace(QLatin1Char('"'), QStringLiteral("\"\""));
    return QLatin1Char('"') + quoted + QLatin1Char('"');
}

// Stricter than Identifier, whose result is dropped here because only its checks are wanted. It
// returns nothing and throws at the first rule broken.
void VdbServerRoles::CheckReadableName(const QString &name)
{
    Identifier(name);
    // Goes through code points and not QChar units, so a character outside the basic plane is
    // judged as one and not as two surrogates.
    for (const char32_t c : name.toUcs4())
        if (isInvisibleOrRightToLeft(c)) {
            // Shown with the offending characters as code points, so that
            // the message itself cannot be turned around.
            QString shown;
            // The number is padded to at least four hexadecimal digits: a tab shows as <U+0009>, a
            // zero-width space as <U+200B>.
            for (const char32_t d : name.toUcs4())
                shown += isInvisibleOrRightToLeft(d) ? QStringLiteral("<U+%1>").arg(uint(d), 4, 16, QLatin1Char('0')).toUpper()
                                                     : QString::fromUcs4(&d, 1);
            V_THROW(VdbException, QStringLiteral("Nome di utente o gruppo con caratteri invisibili o da destra a sinistra: "
                                                 "\"%1\" / User or group name with invisible or right-to-left characters: \"%1\"")
                                      .arg(shown));
        }
    // The character test lets the plain space through, so a space at either end, hard to see in a
    // list, is refused separately.
    if (name.startsWith(QLatin1Char(' ')) || name.endsWith(QLatin1Char(' ')))
        V_THROW(VdbException, QStringLiteral("Nome di utente o gruppo con spazi all'inizio o alla fine: \"%1\" / "
                                             "User or group name with spaces at its start or end: \"%1\"")
                                  .arg(name));
    if (IsReservedWord(name))
        V_THROW(VdbException, QStringLiteral("\"%1\" è una parola riservata del server, non il nome di un utente o di un gruppo / "
                                             "\"%1\" is a word reserved by the server, not the name of a user or group")
                                  .arg(name));
}

bool VdbServerRoles::IsReservedWord(const QString &name)
{
    return kReservedWords.contains(name, Qt::CaseInsensitive);
}

// Reserved is decided from the name alone, before the server is asked, so it says nothing about
// whether such a role exists. The "pg_" prefix is compared with its case, as in kOwnRoles. A role
// that can log in is a Login and any other a Group, since the server keeps both in one table.
VdbServerRoles::Kind VdbServerRoles::KindOf(const QString &name) const
{
    requireServer(m_database);
    if (name.startsWith(QLatin1String("pg_")) || IsReservedWord(name))
        return Kind::Reserved;
    QSqlQuery q = m_database.Query(QStringLiteral("SELECT r.rolcanlogin FROM pg_catalog.pg_roles r WHERE r.rolname = ?"), {name});
    if (!q.next())
        return Kind::None;
    return q.value(0).toBool() ? Kind::Login : Kind::Group;
}

bool VdbServerRoles::IsUser(const QString &name) const
{
    return KindOf(name) == Kind::Login;
}

// The list belongs to the given connection: the same server can give another list for another of
// its databases.
QStringList VdbServerRoles::GetDatabaseUsers(VdbDatabase &database) const
{
    requireServer(database);
    return names(database.Query(QStringLiteral("SELECT r.rolname FROM pg_catalog.pg_roles r WHERE r.rolcanlogin AND ") + kOwnRoles
                                + QStringLiteral(" AND ") + kMayConnect + QStringLiteral(" ORDER BY r.rolname")));
}

QStringList VdbServerRoles::GetGroupUsers(VdbDatabase &database, const QString &group) const
{
    // Members through another group are that group's: it stands in the
    // file as a group of its own.
    requireServer(database);
    // In pg_auth_members, member is the role that belongs and roleid the role it belongs to; r and
    // g stand for them in that order here and in the membership queries below.
    return names(database.Query(QStringLiteral("SELECT r.rolname FROM pg_catalog.pg_auth_members m JOIN pg_catalog.pg_roles r ON r.oid = m.member "
                                               "JOIN pg_catalog.pg_roles g ON g.oid = m.roleid WHERE g.rolname = ? AND r.rolcanlogin AND ")
                                    + kOwnRoles + QStringLiteral(" AND ") + kMayConnect + QStringLiteral(" ORDER BY r.rolname"),
                                {group}));
}

bool VdbServerRoles::IsDatabaseUser(VdbDatabase &database, const QString &name) const
{
    requireServer(database);
    return any(database.Query(QStringLiteral("SELECT 1 FROM pg_catalog.pg_roles r WHERE r.rolname = ? AND r.rolcanlogin AND ") + kOwnRoles
                                  + QStringLiteral(" AND ") + kMayConnect,
                              {name}));
}

// Meant for a login role. The check afterwards uses IsDatabaseUser, which accepts only roles that
// can log in, so a group would be reported as not done even if its GRANT took effect.
void VdbServerRoles::AddDatabaseAccess(VdbDatabase &database, const QString &name)
{
    requireServer(database);
    const QString db = currentDatabase(database);
    const QString statement = QStringLiteral("GRANT CONNECT ON DATABASE %1 TO %2").arg(Identifier(db), Identifier(name));
    database.ExecuteNative(statement);
    if (!IsDatabaseUser(database, name))
        throwNotDone(statement, QStringLiteral("no privileges were granted for \"%1\"").arg(db));
}

// Only a direct membership makes this return early; one held through another group still leads to
// a GRANT. Membership belongs to the whole server, so it is read through m_database while the
// statement runs on the given connection, and the change must be visible to m_database by then.
void VdbServerRoles::AddGroupMember(VdbDatabase &database, const QString &group, const QString &name)
{
    requireServer(database);
    if (IsDirectMember(group, name))
        return;
    const QString statement = QStringLiteral("GRANT %1 TO %2").arg(Identifier(group), Identifier(name));
    database.ExecuteNative(statement);
    if (!IsDirectMember(group, name))
        throwNotDone(statement, QStringLiteral("\"%1\" is not a member of \"%2\"").arg(name, group));
}

// Removes the direct membership only. If name also belongs to group through another group,
// IsMember still gives true afterwards.
void VdbServerRoles::RemoveGroupMember(VdbDatabase &database, const QString &group, const QString &name)
{
    requireServer(database);
    if (!IsDirectMember(group, name))
        return;
    const QString statement = QStringLiteral("REVOKE %1 FROM %2").arg(Identifier(group), Identifier(name));
    database.ExecuteNative(statement);
    if (IsDirectMember(group, name))
        throwNotDone(statement, QStringLiteral("\"%1\" is still a member of \"%2\"").arg(name, group));
}

// Looks downwards: the result is the groups that are direct members of role, not the groups role
// belongs to.
QStringList VdbServerRoles::GetMemberGroups(const QString &role) const
{
    requireServer(m_database);
    return names(m_database.Query(QStringLiteral("SELECT r.rolname FROM pg_catalog.pg_auth_members m JOIN pg_catalog.pg_roles r ON r.oid = m.member "
                                                 "JOIN pg_catalog.pg_roles g ON g.oid = m.roleid WHERE g.rolname = ? AND NOT r.rolcanlogin AND ")
                                      + kOwnRoles + QStringLiteral(" ORDER BY r.rolname"),
                                  {role}));
}

// Unlike the lists, this leaves out neither the server's own roles nor groups, so that a
// membership of any role can be checked before and after a change.
bool VdbServerRoles::IsDirectMember(const QString &role, const QString &member) const
{
    requireServer(m_database);
    return any(m_database.Query(QStringLiteral("SELECT 1 FROM pg_catalog.pg_auth_members m JOIN pg_catalog.pg_roles r ON r.oid = m.member "
                                               "JOIN pg_catalog.pg_roles g ON g.oid = m.roleid WHERE g.rolname = ? AND r.rolname = ?"),
                                {role, member}));
}

QStringList VdbServerRoles::ExistingGroups(const QStringList &candidates) const
{
    requireServer(m_database);
    // Without this the query would hold "IN ()", which the server rejects as a syntax error.
    if (candidates.isEmpty())
        return {};
    VdbValues values;
    QStringList marks;
    for (const QString &name : candidates) {
        values << name;
        // One mark for each value, so three candidates give "?,?,?". A candidate given twice still
        // appears once in the result, which is ordered by role name and not by the candidates.
        marks << QStringLiteral("?");
    }
    return names(m_database.Query(QStringLiteral("SELECT r.rolname FROM pg_catalog.pg_roles r WHERE NOT r.rolcanlogin AND ") + kOwnRoles
                                      + QStringLiteral(" AND r.rolname IN (") + marks.join(QLatin1Char(','))
                                      + QStringLiteral(") ORDER BY r.rolname"),
                                  values));
}

// With a in b and b in c, IsMember("c", "a") is true although IsDirectMember is false. The walk
// starts with the member itself, so the last condition keeps a role from counting as its own
// member.
bool VdbServerRoles::IsMember(const QString &role, const QString &member) const
{
    requireServer(m_database);
    // Up from the member through every role it belongs to; UNION ends a
    // loop the server may already hold.
    return any(m_database.Query(QStringLiteral("WITH RECURSIVE up(oid) AS (SELECT r.oid FROM pg_catalog.pg_roles r WHERE r.rolname = ? "
                                               "UNION SELECT m.roleid FROM pg_catalog.pg_auth_members m JOIN up ON m.member = up.oid) "
                                               "SELECT 1 FROM up JOIN pg_catalog.pg_roles g ON g.oid = up.oid WHERE g.rolname = ? "
                                               "AND g.rolname <> ?"),
                                {member, role, member}));
}

// For a table the server does not know, to_regclass gives NULL and so does the privilege function.
// COALESCE turns that into false, so an unknown table and a forbidden one give the same answer.
bool VdbServerRoles::MayRead(const QString &table) const
{
    requireServer(m_database);
    // The layer keeps a table's name in lower case on the server.
    QSqlQuery q = m_database.Query(QStringLiteral("SELECT COALESCE(pg_catalog.has_table_privilege(pg_catalog.to_regclass(?)::oid, 'SELECT'), false)"),
                                   {table.toLower()});
    return q.next() && q.value(0).toBool();
}

// Gives one line per right, such as "SELECT ON public.job", in sorted order. Only schemas on the
// current search path are covered, without the implicit system ones. Sequences have rights and a
// test function of their own, so they are kept apart from the other relations.
QStringList VdbServerRoles::HeldRights() const
{
    requireServer(m_database);
    // has_*_privilege asks for the current login with every role it
    // inherits, as the server would decide a statement of his.
    return names(m_database.QueryNative(QStringLiteral(
        "WITH t AS (SELECT c.oid, c.relkind, pg_catalog.quote_ident(n.nspname) || '.' || pg_catalog.quote_ident(c.relname) AS name "
        "FROM pg_catalog.pg_class c JOIN pg_catalog.pg_namespace n ON n.oid = c.relnamespace "
        "WHERE n.nspname = ANY (pg_catalog.current_schemas(false)) AND c.relkind IN ('r', 'p', 'v', 'm', 'f', 'S')) "
        "SELECT p || ' ON ' || t.name FROM t, pg_catalog.unnest(ARRAY['SELECT', 'INSERT', 'UPDATE', 'DELETE', 'TRUNCATE', "
        "'REFERENCES', 'TRIGGER']) AS p WHERE t.relkind <> 'S' AND pg_catalog.has_table_privilege(t.oid, p) "
        "UNION ALL SELECT p || ' ON SEQUENCE ' || t.name FROM t, pg_catalog.unnest(ARRAY['USAGE', 'SELECT', 'UPDATE']) AS p "
        "WHERE t.relkind = 'S' AND pg_catalog.has_sequence_privilege(t.oid, p) "
        "UNION ALL SELECT p || ' ON SCHEMA ' || pg_catalog.quote_ident(s) FROM pg_catalog.unnest(pg_catalog.current_schemas(false)) AS s, "
        "pg_catalog.unnest(ARRAY['USAGE', 'CREATE']) AS p WHERE pg_catalog.has_schema_privilege(s, p) "
        "UNION ALL SELECT p || ' ON DATABASE ' || pg_catalog.quote_ident(pg_catalog.current_database()) "
        "FROM pg_catalog.unnest(ARRAY['CONNECT', 'CREATE', 'TEMPORARY']) AS p WHERE pg_catalog.has_database_privilege(pg_catalog.current_database(), p) "
        "ORDER BY 1")));
}

// Applies the rules of Identifier only; those of CheckReadableName are a separate call. There is
// no reading back, because CREATE ROLE fails with an error when the name exists or the right is
// lacking.
void VdbServerRoles::CreateGroup(const QString &name)
{
    requireServer(m_database);
    m_database.ExecuteNative(QStringLiteral("CREATE ROLE %1 NOLOGIN").arg(Identifier(name)));
}

// An unknown role and a role without a comment both give an empty string; KindOf tells them apart.
QString VdbServerRoles::CommentOf(const QString &name) const
{
    requireServer(m_database);
    QSqlQuery q = m_database.Query(QStringLiteral("SELECT pg_catalog.shobj_description(r.oid, 'pg_authid') FROM pg_catalog.pg_roles r WHERE r.rolname = ?"),
                                   {name});
    return q.next() ? q.value(0).toString() : QString();
}

void VdbServerRoles::SetComment(const QString &name, const QString &comment)
{
    requireServer(m_database);
    Identifier(name);
    // The server writes the statement, quoting the name and the text as
    // its own SQL reads them whatever its settings.
    QSqlQuery q = m_database.Query(QStringLiteral("SELECT pg_catalog.format('COMMENT ON ROLE %I IS %L', CAST(? AS text), CAST(? AS text))"),
                                   {name, comment});
    if (!q.next())
        throwNotDone(QStringLiteral("COMMENT ON ROLE"), QStringLiteral("no statement for \"%1\"").arg(name));
    const QString statement = q.value(0).toString();
    // Ends the reading of the result before the next statement runs on the same connection.
    q.finish();
    m_database.ExecuteNative(statement);
    // An empty comment removes the role's comment on the server. CommentOf then gives an empty
    // string, which compares equal, so clearing a comment also passes.
    if (CommentOf(name) != comment)
        throwNotDone(statement, QStringLiteral("\"%1\" has another comment").arg(name));
}

// The whole comment must match, case included. A group without a comment has NULL there and is not
// found, even when the text sought is empty.
QStringList VdbServerRoles::GroupsWithComment(const QString &comment) const
{
    requireServer(m_database);
    return names(m_database.Query(QStringLiteral("SELECT r.rolname FROM pg_catalog.pg_roles r WHERE NOT r.rolcanlogin AND ") + kOwnRoles
                                      + QStringLiteral(" AND pg_catalog.shobj_description(r.oid, 'pg_authid') = ? ORDER BY r.rolname"),
                                  {comment}));
}

QList<QPair<QString, QString>> VdbServerRoles::GroupsWithCommentStarting(const QString &start) const
{
    requireServer(m_database);
    // Comparing the first characters with left, and not with LIKE, makes "%" and "_" in start
    // stand for themselves: "ab_" finds "ab_1" but not "abc1". The text is bound twice, for its
    // length and for the comparison. An empty start finds each group that has a comment. The
    // lateral query gives the comment a name that the condition can use.
    QSqlQuery q = m_database.Query(QStringLiteral("SELECT r.rolname, c.comment FROM pg_catalog.pg_roles r "
                                                  "CROSS JOIN LATERAL (SELECT pg_catalog.shobj_description(r.oid, 'pg_authid') AS comment) c "
                                                  "WHERE NOT r.rolcanlogin AND ")
                                       + kOwnRoles
                                       + QStringLiteral(" AND pg_catalog.left(c.comment, pg_catalog.length(?)) = ? ORDER BY r.rolname"),
                                   {start, start});
    QList<QPair<QString, QString>> out;
    while (q.next())
        out.append({q.value(0).toString(), q.value(1).toString()});
    return out;
}

QString VdbServerRoles::CurrentDatabase() const
{
    requireServer(m_database);
    return currentDatabase(m_database);
}

qint64 VdbServerRoles::CurrentDatabaseOid() const
{
    requireServer(m_database);
    QSqlQuery q = m_database.Query(
        QStringLiteral("SELECT d.oid FROM pg_catalog.pg_database d WHERE d.datname = pg_catalog.current_database()"));
    // An OID is an unsigned 32-bit number and can exceed the range of an int, so it is read as 64
    // bits. PostgreSQL gives no object the OID 0, so 0 can stand for no row.
    return q.next() ? q.value(0).toLongLong() : 0;
}
