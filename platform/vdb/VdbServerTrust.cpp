#include "VdbServerTrust.h"
#include "VdbDatabase.h"
#include "VdbException.h"
#include "VdbTransaction.h"

#include <QDebug>
#include <QHash>
#include <QSqlQuery>
#include <QSqlRecord>

#include <algorithm>

namespace {

// A function as a person reads it: schema, name and argument types.
const QString kFunctionName = QStringLiteral(
    "pg_catalog.quote_ident(fn.nspname) || '.' || pg_catalog.quote_ident(p.proname) || '(' "
    "|| pg_catalog.pg_get_function_identity_arguments(p.oid) || ')'");

QString trustTable(const QString &table)
{
    QString quoted = table;
    quoted.replace(QLatin1Char('\''), QStringLiteral("''"));
    return QStringLiteral("pg_catalog.to_regclass('%1.%2')").arg(VdbServerTrust::Schema(), quoted);
}

QString trustIdentifier(const QString &name)
{
    QString quoted = name;
    quoted.replace(QLatin1Char('"'), QStringLiteral("\"\""));
    return QLatin1Char('"') + quoted + QLatin1Char('"');
}

QString trustLiteral(const QString &text)
{
    if (text.isEmpty())
        return QStringLiteral("NULL");
    QString quoted = text;
    quoted.replace(QLatin1Char('\''), QStringLiteral("''"));
    return QLatin1Char('\'') + quoted + QLatin1Char('\'');
}

QString trustKey(qint64 key)
{
    return QString::number(key);
}

QStringList trustNames(QSqlQuery q)
{
    QStringList out;
    while (q.next())
        out << q.value(0).toString();
    return out;
}

} // namespace

VdbServerTrust::VdbServerTrust(VdbDatabase &database) : m_database(database)
{
}

void VdbServerTrust::PinPath()
{
    m_database.ExecuteNative(QStringLiteral("SET LOCAL search_path TO ") + Schema());
}

bool VdbServerTrust::ChangesRoles() const
{
    QSqlQuery q = m_database.QueryNative(
        QStringLiteral("SELECT r.rolsuper OR r.rolcreaterole FROM pg_catalog.pg_roles r WHERE r.rolname = CURRENT_USER"));
    return q.next() && q.value(0).toBool();
}

bool VdbServerTrust::Wait(const QString &statement, int seconds)
{
    try {
        // A step of its own: a lock that stays held fails the statement,
        // and the transaction goes on after it. The bound stays for the
        // rest of the transaction, so that no later statement waits
        // without one either.
        VdbTransaction step(m_database);
        m_database.ExecuteNative(QStringLiteral("SET LOCAL lock_timeout TO '%1s'").arg(seconds));
        m_database.ExecuteNative(statement);
        step.CommitTrans();
        return true;
    } catch (const VdbException &e) {
        // 55P03: the lock was not available within the bound. Anything
        // else (no right to take it) is the server's refusal.
        if (!e.engineText().contains(QLatin1String("(55P03)")))
            throw;
    }
    return false;
}

bool VdbServerTrust::LockAdvisory(qint64 key, int seconds)
{
    return Wait(QStringLiteral("SELECT pg_catalog.pg_advisory_xact_lock(%1)").arg(trustKey(key)), seconds);
}

QStringList VdbServerTrust::AdvisoryHolders(qint64 key) const
{
    // The server keeps a bigint key as two halves and marks it with 1.
    const quint64 k = quint64(key);
    return trustNames(m_database.QueryNative(
        QStringLiteral("SELECT a.usename || ' (' || l.pid || ')' FROM pg_catalog.pg_locks l "
                       "LEFT JOIN pg_catalog.pg_stat_activity a ON a.pid = l.pid "
                       "WHERE l.locktype = 'advisory' AND l.granted AND l.pid <> pg_catalog.pg_backend_pid() "
                       "AND l.database = (SELECT d.oid FROM pg_catalog.pg_database d WHERE d.datname = pg_catalog.current_database()) "
                       "AND l.classid = %1 AND l.objid = %2 AND l.objsubid = 1 ORDER BY l.pid")
            .arg(QString::number(k >> 32), QString::number(k & 0xffffffffu))));
}

bool VdbServerTrust::LockTable(const QString &table, const QString &mode, int seconds)
{
    return Wait(QStringLiteral("LOCK TABLE %1.%2 IN %3 MODE").arg(Schema(), trustIdentifier(table), mode), seconds);
}

QStringList VdbServerTrust::TableHolders(const QString &table) const
{
    return trustNames(m_database.QueryNative(
        QStringLiteral("SELECT DISTINCT a.usename || ' (' || l.pid || ')' FROM pg_catalog.pg_locks l "
                       "LEFT JOIN pg_catalog.pg_stat_activity a ON a.pid = l.pid "
                       "WHERE l.locktype = 'relation' AND l.granted AND l.pid <> pg_catalog.pg_backend_pid() "
                       "AND l.relation = %1 ORDER BY 1")
            .arg(trustTable(table))));
}

VdbServerTrust::Owners VdbServerTrust::AskOwners() const
{
    // The logins that may act as the job's owner role: the role itself and
    // its members at any depth (a member without INHERIT may still SET ROLE
    // to it). One that may not change roles is a person: then the role is
    // no stronger than he is.
    QSqlQuery q = m_database.QueryNative(QStringLiteral(
        "SELECT r.rolsuper, o.rolname, o.oid, "
        "(WITH RECURSIVE m(oid) AS (SELECT d.datdba UNION SELECT a.member FROM pg_catalog.pg_auth_members a JOIN m ON a.roleid = m.oid) "
        "SELECT p.rolname FROM m JOIN pg_catalog.pg_roles p ON p.oid = m.oid "
        "WHERE p.rolcanlogin AND NOT (p.rolsuper OR p.rolcreaterole OR p.rolname = CURRENT_USER) ORDER BY 1 LIMIT 1) "
        "FROM pg_catalog.pg_roles r, pg_catalog.pg_database d JOIN pg_catalog.pg_roles o ON o.oid = d.datdba "
        "WHERE r.rolname = CURRENT_USER AND d.datname = pg_catalog.current_database()"));
    Owners owners;
    if (q.next()) {
        owners.super = q.value(0).toBool();
        owners.jobOwner = q.value(1).toString();
        owners.jobOwnerOid = q.value(2).toLongLong();
        owners.person = q.value(3).toString();
    }
    return owners;
}

QString VdbServerTrust::Trusted(const Owners &owners, const QString &role)
{
    // A superuser is a member of every role: only another superuser's
    // code is as strong as he is.
    if (owners.super)
        return QStringLiteral("%1.rolsuper").arg(role);
    QString trusted = QStringLiteral("%1.rolsuper OR %1.rolname = CURRENT_USER").arg(role);
    if (owners.person.isEmpty())
        trusted += QStringLiteral(" OR %1.oid = %2").arg(role).arg(owners.jobOwnerOid);
    return QLatin1Char('(') + trusted + QLatin1Char(')');
}

QList<VdbServerTrust::Finding> VdbServerTrust::Rows(Finding::Kind kind, const QString &sql) const
{
    QList<Finding> out;
    QSqlQuery q = m_database.QueryNative(sql);
    while (q.next())
        out.append({kind, q.value(0).toString(), q.value(1).toString(), q.value(2).toString(), q.value(3).toString(),
                    q.record().count() > 4 && q.value(4).toBool()});
    return out;
}

QList<VdbServerTrust::Finding> VdbServerTrust::Check(const QStringList &read, const QStringList &written) const
{
    const auto list = [](const QStringList &names) {
        QStringList out;
        for (const QString &table : names)
            out << trustTable(table);
        return out.join(QLatin1Char(','));
    };
    return Scan(list(read + written), list(written));
}

QList<VdbServerTrust::Finding> VdbServerTrust::CheckJob() const
{
    const QString all = QStringLiteral("SELECT c.oid FROM pg_catalog.pg_class c WHERE c.relnamespace = '%1'::pg_catalog.regnamespace "
                                       "AND c.relkind IN ('r', 'p', 'v', 'm', 'f')")
                            .arg(Schema());
    return Scan(all, all);
}

QList<VdbServerTrust::Finding> VdbServerTrust::Scan(const QString &tables, const QString &targets) const
{
    const Owners owners = AskOwners();
    const QString trusted = Trusted(owners, QStringLiteral("o"));
    const QString schema = QStringLiteral("'%1'::pg_catalog.regnamespace").arg(Schema());
    QList<Finding> found;
    // Functions and operators of the job's schema: a name the statements
    // use may reach one of them rather than the server's.
    found += Rows(Finding::Kind::Function,
                  QStringLiteral("SELECT %1, NULL, NULL, o.rolname, EXISTS (SELECT 1 FROM pg_catalog.pg_proc s "
                                 "WHERE s.pronamespace = 'pg_catalog'::pg_catalog.regnamespace AND s.proname = p.proname) "
                                 "FROM pg_catalog.pg_proc p "
                                 "JOIN pg_catalog.pg_namespace fn ON fn.oid = p.pronamespace "
                                 "JOIN pg_catalog.pg_roles o ON o.oid = p.proowner WHERE p.pronamespace = %2 AND NOT %3 "
                                 "UNION ALL SELECT x.oid::pg_catalog.regoperator::pg_catalog.text, NULL, NULL, o.rolname, true "
                                 "FROM pg_catalog.pg_operator x JOIN pg_catalog.pg_roles o ON o.oid = x.oprowner "
                                 "WHERE x.oprnamespace = %2 AND NOT %3 ORDER BY 5 DESC, 1")
                      .arg(kFunctionName, schema, trusted));
    // Whoever owns a table may add code to it at any moment.
    found += Rows(Finding::Kind::Owner,
                  QStringLiteral("SELECT NULL, c.relname, CASE WHEN o.oid = %1 THEN %2 END, o.rolname FROM pg_catalog.pg_class c "
                                 "JOIN pg_catalog.pg_roles o ON o.oid = c.relowner WHERE c.oid IN (%3) AND NOT %4 ORDER BY 2")
                      .arg(QString::number(owners.jobOwnerOid), trustLiteral(owners.person), tables, trusted));
    if (targets.isEmpty())
        return CheckRead(found, tables, trusted, owners);
    // And so may whoever holds TRIGGER on a table written.
    found += Rows(Finding::Kind::TriggerRight,
                  QStringLiteral("SELECT NULL, c.relname, NULL, COALESCE(o.rolname, 'PUBLIC') FROM pg_catalog.pg_class c "
                                 "CROSS JOIN LATERAL pg_catalog.aclexplode(c.relacl) a LEFT JOIN pg_catalog.pg_roles o ON o.oid = a.grantee "
                                 "WHERE c.oid IN (%1) AND a.privilege_type = 'TRIGGER' AND (o.oid IS NULL OR NOT %2) ORDER BY 2, 4")
                      .arg(targets, trusted));
    // The triggers of the tables written, wherever their functions live (a
    // person's own temporary schema too).
    found += Rows(Finding::Kind::Trigger,
                  QStringLiteral("SELECT t.tgname, c.relname, %1, o.rolname FROM pg_catalog.pg_trigger t "
                                 "JOIN pg_catalog.pg_class c ON c.oid = t.tgrelid "
                                 "JOIN pg_catalog.pg_proc p ON p.oid = t.tgfoid "
                                 "JOIN pg_catalog.pg_namespace fn ON fn.oid = p.pronamespace "
                                 "JOIN pg_catalog.pg_roles o ON o.oid = p.proowner WHERE t.tgrelid IN (%2) AND NOT %3 ORDER BY 2, 1")
                      .arg(kFunctionName, targets, trusted));
    // What their defaults, checks and indexes call, directly or through an
    // operator.
    found += Rows(Finding::Kind::TableFunction,
                  QStringLiteral("WITH owned(ref, refclass, rel) AS ("
                                 "SELECT d.refobjid, d.refclassid, a.adrelid FROM pg_catalog.pg_depend d "
                                 "JOIN pg_catalog.pg_attrdef a ON d.classid = 'pg_catalog.pg_attrdef'::pg_catalog.regclass AND a.oid = d.objid "
                                 "WHERE a.adrelid IN (%1) "
                                 "UNION SELECT d.refobjid, d.refclassid, k.conrelid FROM pg_catalog.pg_depend d "
                                 "JOIN pg_catalog.pg_constraint k ON d.classid = 'pg_catalog.pg_constraint'::pg_catalog.regclass AND k.oid = d.objid "
                                 "WHERE k.conrelid IN (%1) "
                                 "UNION SELECT d.refobjid, d.refclassid, i.indrelid FROM pg_catalog.pg_depend d "
                                 "JOIN pg_catalog.pg_index i ON d.classid = 'pg_catalog.pg_class'::pg_catalog.regclass AND i.indexrelid = d.objid "
                                 "WHERE i.indrelid IN (%1)), "
                                 "used(oid, rel) AS (SELECT ref, rel FROM owned WHERE refclass = 'pg_catalog.pg_proc'::pg_catalog.regclass "
                                 "UNION SELECT x.oprcode, owned.rel FROM owned JOIN pg_catalog.pg_operator x ON x.oid = owned.ref "
                                 "WHERE owned.refclass = 'pg_catalog.pg_operator'::pg_catalog.regclass) "
                                 "SELECT NULL, c.relname, %2, o.rolname FROM used JOIN pg_catalog.pg_proc p ON p.oid = used.oid "
                                 "JOIN pg_catalog.pg_namespace fn ON fn.oid = p.pronamespace "
                                 "JOIN pg_catalog.pg_roles o ON o.oid = p.proowner "
                                 "JOIN pg_catalog.pg_class c ON c.oid = used.rel WHERE NOT %3 ORDER BY 2, 3")
                      .arg(targets, kFunctionName, trusted));
    return CheckRead(found, tables, trusted, owners);
}

QList<VdbServerTrust::Finding> VdbServerTrust::CheckRead(QList<Finding> found, const QString &tables, const QString &trusted,
                                                         const Owners &owners) const
{
    // The types of the columns read and written: their functions run on
    // every value.
    found += Rows(Finding::Kind::ColumnType,
                  QStringLiteral("SELECT a.attname, c.relname, pg_catalog.format_type(a.atttypid, NULL), o.rolname "
                                 "FROM pg_catalog.pg_attribute a JOIN pg_catalog.pg_class c ON c.oid = a.attrelid "
                                 "JOIN pg_catalog.pg_type ty ON ty.oid = a.atttypid JOIN pg_catalog.pg_roles o ON o.oid = ty.typowner "
                                 "WHERE a.attrelid IN (%1) AND a.attnum > 0 AND NOT a.attisdropped AND NOT %2 ORDER BY 2, 1")
                      .arg(tables, trusted));
    // Rules, row security and a view in a table's place run their own
    // expressions with the reader's rights: none is the program's.
    found += Rows(Finding::Kind::TableCode,
                  QStringLiteral("SELECT pg_catalog.concat_ws(', ', CASE WHEN c.relkind <> 'r' THEN 'relkind ' || c.relkind::pg_catalog.text END, "
                                 "CASE WHEN c.relrowsecurity THEN 'row level security' END, "
                                 "(SELECT 'rule ' || pg_catalog.string_agg(pg_catalog.quote_ident(r.rulename), ', ') "
                                 "FROM pg_catalog.pg_rewrite r WHERE r.ev_class = c.oid)), c.relname, NULL, NULL "
                                 "FROM pg_catalog.pg_class c WHERE c.oid IN (%1) AND (c.relkind <> 'r' OR c.relrowsecurity "
                                 "OR EXISTS (SELECT 1 FROM pg_catalog.pg_rewrite r WHERE r.ev_class = c.oid)) ORDER BY 2")
                      .arg(tables));
    // Last, who may make such functions at any moment: the statements and
    // the functions above reach names of the job's schema. The schema's
    // owner and those given CREATE on it, each judged once as the role it
    // is (the database owner's stand-in as the database's owner).
    found += Rows(Finding::Kind::Creator,
                  QStringLiteral("SELECT NULL, NULL, NULL, COALESCE(o.rolname, 'PUBLIC') FROM ("
                                 "SELECT n.nspowner AS grantee FROM pg_catalog.pg_namespace n WHERE n.oid = %1 "
                                 "UNION SELECT a.grantee FROM pg_catalog.pg_namespace n CROSS JOIN LATERAL pg_catalog.aclexplode(n.nspacl) a "
                                 "WHERE n.oid = %1 AND a.privilege_type = 'CREATE') g "
                                 "LEFT JOIN pg_catalog.pg_roles o ON o.oid = CASE WHEN g.grantee = "
                                 "(SELECT x.oid FROM pg_catalog.pg_roles x WHERE x.rolname = 'pg_database_owner') THEN %2 ELSE g.grantee END "
                                 "WHERE o.oid IS NULL OR NOT %3 ORDER BY 4")
                      .arg(QStringLiteral("'%1'::pg_catalog.regnamespace").arg(Schema()), QString::number(owners.jobOwnerOid), trusted));
    const auto rank = [](const Finding &f) {
        switch (f.kind) {
        case Finding::Kind::Owner:
            return -1; // who owns what comes first: it tells the way out
        case Finding::Kind::Function:
            return f.overload ? 0 : 3;
        case Finding::Kind::Trigger:
            return 1;
        case Finding::Kind::TableFunction:
            return 2;
        case Finding::Kind::ColumnType:
            return 4;
        case Finding::Kind::TableCode:
            return 5;
        case Finding::Kind::TriggerRight:
            return 6;
        case Finding::Kind::Creator:
            break;
        }
        return 7;
    };
    std::stable_sort(found.begin(), found.end(), [&](const Finding &a, const Finding &b) { return rank(a) < rank(b); });
    return found;
}

QString VdbServerTrust::Describe(const Finding &f, VResourceLanguage::Language language)
{
    const auto text = [language](int id) { return VResourceLanguage::Lookup(QStringLiteral("Vdb"), id, language); };
    switch (f.kind) {
    case Finding::Kind::Owner:
        // The owner himself a person: his name once.
        if (f.function.isEmpty() || f.function == f.owner)
            return text(144).arg(f.owner, f.table);
        return text(145).arg(f.owner, f.table, f.function);
    case Finding::Kind::Function:
        return text(146).arg(f.owner, f.what);
    case Finding::Kind::Trigger:
        return text(147).arg(f.owner, f.what, f.table, f.function);
    case Finding::Kind::TableFunction:
        return text(148).arg(f.owner, f.function, f.table);
    case Finding::Kind::ColumnType:
        return text(149).arg(f.owner, f.function, f.what, f.table);
    case Finding::Kind::TableCode:
        return text(150).arg(f.table, f.what);
    case Finding::Kind::TriggerRight:
        return text(152).arg(f.owner, f.table);
    case Finding::Kind::Creator:
        break;
    }
    return text(151).arg(f.owner, Schema());
}

void VdbServerTrust::GuardConnection()
{
    QSqlQuery q = m_database.QueryNative(QStringLiteral(
        "SELECT r.rolsuper, r.rolsuper OR r.rolcreaterole, r.rolname FROM pg_catalog.pg_roles r WHERE r.rolname = CURRENT_USER"));
    if (!q.next() || !q.value(1).toBool())
        return;
    const bool super = q.value(0).toBool();
    const QString login = q.value(2).toString();
    q.finish();
    const QList<Finding> found = CheckJob();
    if (found.isEmpty())
        return;
    // The first few of each kind: a job handed to someone else names
    // every table and function.
    constexpr int kLogged = 3;
    QHash<int, int> kinds;
    for (const Finding &f : found)
        if (++kinds[int(f.kind)] <= kLogged)
            qWarning().noquote() << QStringLiteral("vdb: %1 is not worked in as \"%2\": %3")
                                        .arg(m_database.GetShowText(), login, Describe(f, VResourceLanguage::English));
    int more = 0;
    for (const int n : std::as_const(kinds))
        more += std::max(0, n - kLogged);
    if (more > 0)
        qWarning().noquote() << QStringLiteral("vdb: %1: and %2 more of those kinds").arg(m_database.GetShowText()).arg(more);
    const int id = super ? 143 : 142;
    const auto text = [&](VResourceLanguage::Language language) {
        return VResourceLanguage::Lookup(QStringLiteral("Vdb"), id, language).arg(login, Describe(found.first(), language));
    };
    V_THROW(VdbException, text(VResourceLanguage::Italian) + QStringLiteral(" / ") + text(VResourceLanguage::English));
}
