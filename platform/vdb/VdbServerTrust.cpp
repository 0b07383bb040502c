#include "VdbServerTrust.h"
#include "VdbDatabase.h"
#include "VdbException.h"
#include "VdbTransaction.h"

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

QString VdbServerTrust::Trusted(const QString &owner) const
{
    QSqlQuery q = m_database.QueryNative(QStringLiteral("SELECT r.rolsuper FROM pg_catalog.pg_roles r WHERE r.rolname = CURRENT_USER"));
    const bool super = q.next() && q.value(0).toBool();
    // A superuser is a member of every role: only another superuser's
    // code is as strong as he is.
    if (super)
        return QStringLiteral("%1.rolsuper").arg(owner);
    return QStringLiteral("(%1.rolsuper OR pg_catalog.pg_has_role(%1.oid, 'MEMBER'))").arg(owner);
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
    const QString trusted = Trusted(QStringLiteral("o"));
    const QString schema = QStringLiteral("'%1'::pg_catalog.regnamespace").arg(Schema());
    const auto list = [](const QStringList &names) {
        QStringList out;
        for (const QString &table : names)
            out << trustTable(table);
        return out.join(QLatin1Char(','));
    };
    const QString tables = list(read + written);
    const QString targets = list(written);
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
    if (written.isEmpty())
        return CheckRead(found, tables, trusted);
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
    return CheckRead(found, tables, trusted);
}

QList<VdbServerTrust::Finding> VdbServerTrust::CheckRead(QList<Finding> found, const QString &tables, const QString &trusted) const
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
    // the functions above reach names of the job's schema.
    found += Rows(Finding::Kind::Creator,
                  QStringLiteral("SELECT NULL, NULL, NULL, o.rolname FROM pg_catalog.pg_roles o "
                                 "WHERE o.rolname <> 'pg_database_owner' AND pg_catalog.has_schema_privilege(o.oid, %1, 'CREATE') "
                                 "AND NOT %2 ORDER BY 4")
                      .arg(QStringLiteral("'%1'").arg(Schema()), trusted));
    const auto rank = [](const Finding &f) {
        switch (f.kind) {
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
        case Finding::Kind::Creator:
            break;
        }
        return 6;
    };
    std::stable_sort(found.begin(), found.end(), [&](const Finding &a, const Finding &b) { return rank(a) < rank(b); });
    return found;
}
