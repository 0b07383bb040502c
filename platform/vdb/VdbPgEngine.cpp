#include "VdbPgEngine_p.h"
#include "VdbPqCalls.h"
#include "VdbServerTrust.h"
#include "VdbArchiveDef.h"
#include "VdbConnectionString.h"
#include "VdbDatabase.h"
#include "VdbException.h"
#include "VdbServerWatch_p.h"
#include "VdbSettings_p.h"
#include "VLibraryFile.h"

#include <QAtomicInt>
#include <QLibrary>
#include <QSet>
#include <QSqlDriver>
#include <QSqlError>
#include <QSqlField>
#include <QSqlRecord>
#include <cmath>

#include <vector>

namespace {

// Key of the advisory locks of the layer (bookkeeping set-up, schema check).
constexpr int kSchemaLock = 0x56646253; // "VdbS"

QAtomicInt g_adminCounter;

struct PqCalls {
    VdbPqCalls::SocketFn socket = nullptr;
    VdbPqCalls::AnswersFn answers = nullptr;
};

// The client library's calls, loaded (from beside this library, when no
// one but its owner can change it) by the first server database used and
// never unloaded. Without them a statement's wait is bound by the server
// alone, as where its watch cannot start.
const PqCalls &pqCalls()
{
    static const PqCalls loaded = [] {
        PqCalls calls;
        static const char anchor = 0;
        const QString file = VLibraryFile::FolderOf(&anchor) + QStringLiteral("/lib%1.so").arg(QLatin1String(VdbPqCalls::LibraryName));
        QString why;
        if (VLibraryFile::IsSafeToLoad(file, &why)) {
            auto *library = new QLibrary(file);
            calls.socket = reinterpret_cast<VdbPqCalls::SocketFn>(library->resolve(VdbPqCalls::SocketName));
            calls.answers = reinterpret_cast<VdbPqCalls::AnswersFn>(library->resolve(VdbPqCalls::AnswersName));
            if (!calls.socket || !calls.answers) {
                why = library->errorString();
                calls = PqCalls();
                delete library;
            }
        }
        if (!calls.socket)
            qWarning("vdb: the server's client library cannot be loaded, the wait for a server's answer is bound by the server "
                     "alone: %s",
                     qPrintable(why));
        return calls;
    }();
    return loaded;
}

QString pgError(const QSqlError &e)
{
    const QString db = e.databaseText().trimmed();
    return db.isEmpty() ? e.text() : db;
}

// Parameters of a connection to database `name` of the server, which may
// take `timeout` seconds to answer.
void applyConnection(QSqlDatabase &db, const VdbConnectionString &cs, const QString &name, const QString &password,
                     int timeout)
{
    db.setHostName(cs.GetDataSource());
    const int port = cs.GetPort();
    if (port > 0)
        db.setPort(port);
    db.setDatabaseName(name);
    db.setUserName(cs.GetUserId());
    db.setPassword(password);
    // A connection is made within the bound, and a network cut (no reset
    // from the other end: a link that drops, a machine that sleeps) is
    // noticed within it too: probes after a third of it, three of them a
    // sixth apart, and data the server has not acknowledged for as long.
    // None of these applies to a Unix socket, nor ends the wait for a
    // frozen server whose system still acknowledges: the program's own
    // watch does (VdbServerWatch).
    QStringList options{QStringLiteral("connect_timeout=%1").arg(timeout), QStringLiteral("keepalives=1"),
                        QStringLiteral("keepalives_idle=%1").arg(std::max(1, timeout / 3)),
                        QStringLiteral("keepalives_interval=%1").arg(std::max(1, timeout / 6)),
                        QStringLiteral("keepalives_count=3"), QStringLiteral("tcp_user_timeout=%1").arg(timeout * 1000)};
    static const QSet<QString> sslModes{QStringLiteral("disable"), QStringLiteral("allow"), QStringLiteral("prefer"),
                                        QStringLiteral("require"), QStringLiteral("verify-ca"), QStringLiteral("verify-full")};
    const QString ssl = cs.Value(QStringLiteral("SSL Mode")).trimmed().toLower();
    if (!ssl.isEmpty()) {
        if (!sslModes.contains(ssl))
            V_THROW(VdbException, QStringLiteral("Modo SSL non valido: %1 / Invalid SSL mode: %1").arg(ssl));
        options << QStringLiteral("sslmode=") + ssl;
    }
    db.setConnectOptions(options.join(QLatin1Char(';')));
}

QString sqlText(const QString &text)
{
    QString s = text;
    s.replace(QLatin1Char('\\'), QStringLiteral("\\\\"));
    s.replace(QLatin1Char('\''), QStringLiteral("''"));
    return QStringLiteral("E'") + s + QLatin1Char('\'');
}

bool isTextType(int type)
{
    return type == adVarChar || type == adLongVarChar || type == adVarWChar || type == adLongVarWChar || type == adGUID;
}

QString typeSql(int type)
{
    switch (type) {
    case adSmallInt:
    case adTinyInt:
    case adUnsignedTinyInt:
        return QStringLiteral("INTEGER");
    case adBoolean:
        // A type of its own among the layer's columns, so that a result
        // tells a flag from a number (see ColumnTypes).
        return QStringLiteral("SMALLINT");
    case adInteger:
    case adBigInt:
        return QStringLiteral("BIGINT");
    case adSingle:
    case adDouble:
    case adCurrency:
    case adNumeric:
        return QStringLiteral("DOUBLE PRECISION");
    case adDate:
        // Dates are texts in the layer; compared byte by byte, they sort in
        // time. VARCHAR is the dates' own among the layer's types (texts
        // are CITEXT), so that a result tells a date from a text.
        return QStringLiteral("VARCHAR COLLATE \"C\"");
    case adVarBinary:
    case adLongVarBinary:
        return QStringLiteral("BYTEA");
    default:
        return isTextType(type) ? QStringLiteral("CITEXT") : QStringLiteral("BYTEA");
    }
}

QString q(const char *name)
{
    return VdbPgDialect::Quoted(QString::fromUtf8(name));
}

QString translated(const QString &fragment)
{
    return VdbPgDialect::Translate(fragment).parts.join(QStringLiteral("NULL"));
}

// The names in a list of columns of a server-dialect index ("[A] ASC,[B]"),
// as the server keeps them.
QSet<QString> namesOf(const QString &list)
{
    QSet<QString> names;
    for (QString part : list.split(QLatin1Char(','), Qt::SkipEmptyParts)) {
        part = part.trimmed().section(QLatin1Char(' '), 0, 0);
        part.remove(QLatin1Char('[')).remove(QLatin1Char(']')).remove(QLatin1Char('"'));
        names.insert(VdbPgDialect::ObjectName(part));
    }
    return names;
}

const char *const kBookkeeping[] = {
    "CREATE EXTENSION IF NOT EXISTS citext",
    "CREATE TABLE IF NOT EXISTS vdbproperties (name CITEXT NOT NULL PRIMARY KEY, value TEXT)",
    "CREATE TABLE IF NOT EXISTS vdbschema (name CITEXT NOT NULL PRIMARY KEY, version INTEGER NOT NULL)",
    // Deletes the rows of table $1 whose column $2 named a deleted row's
    // column $3 (the transition table of a statement trigger).
    "CREATE OR REPLACE FUNCTION vdb_cascade() RETURNS trigger LANGUAGE plpgsql AS $vdb$\n"
    "BEGIN\n"
    "  EXECUTE format('DELETE FROM %I WHERE %I IN (SELECT %I FROM vdb_old)', TG_ARGV[0], TG_ARGV[1], TG_ARGV[2]);\n"
    "  RETURN NULL;\n"
    "END\n$vdb$",
};

} // namespace

void VdbPgEngine::Configure(QSqlDatabase &db, const VdbConnectionString &cs, bool, bool create, const QString &password)
{
    const QString name = cs.GetInitialCatalog();
    if (name.isEmpty())
        V_THROW(VdbException, QStringLiteral("Nessun database indicato sul server / No database given on the server"));
    m_timeout = vdb_p::DatabaseSettings::Read().serverTimeout;
    m_probeKeys = {"host", "port", "dbname", "user", "sslmode"};
    m_probeValues = {cs.GetDataSource().toLocal8Bit(), QByteArray::number(cs.GetPort() > 0 ? cs.GetPort() : 5432),
                     name.toLocal8Bit(), cs.GetUserId().toLocal8Bit(),
                     cs.Value(QStringLiteral("SSL Mode")).trimmed().toLower().toLocal8Bit()};
    if (m_probeValues.last().isEmpty())
        m_probeValues.last() = "prefer";
    if (create)
        CreateDatabase(cs, password);
    applyConnection(db, cs, name, password, m_timeout);
}

bool VdbPgEngine::Answers(int ms) const
{
    std::vector<const char *> keys, values;
    for (qsizetype i = 0; i < m_probeKeys.size(); ++i) {
        keys.push_back(m_probeKeys.at(i).constData());
        values.push_back(m_probeValues.at(i).constData());
    }
    keys.push_back(nullptr);
    values.push_back(nullptr);
    // Without the client library no probe: the connection's own wait,
    // bound as every statement's, says whether the server answers.
    const VdbPqCalls::AnswersFn answers = pqCalls().answers;
    return !answers || answers(keys.data(), values.data(), ms);
}

QString VdbPgEngine::ServerKey() const
{
    // Host (or socket folder) and port: every database of a server stops
    // answering with it.
    return m_probeValues.size() > 1 ? QString::fromLocal8Bit(m_probeValues.at(0) + ':' + m_probeValues.at(1)) : QString();
}

int VdbPgEngine::Socket(const QSqlDatabase &db) const
{
    const QSqlDriver *driver = db.driver();
    const QVariant handle = driver ? driver->handle() : QVariant();
    // Qt names the type by the structure's tag ("pg_conn*") or, in other
    // versions, by libpq's name for it.
    if (!handle.isValid() || (qstrcmp(handle.typeName(), "pg_conn*") != 0 && qstrcmp(handle.typeName(), "PGconn*") != 0))
        return -1;
    const VdbPqCalls::SocketFn socket = pqCalls().socket;
    return socket ? socket(*static_cast<void *const *>(handle.constData())) : -1;
}

void VdbPgEngine::CreateDatabase(const VdbConnectionString &cs, const QString &password)
{
    const QString name = cs.GetInitialCatalog();
    const QString connection = QStringLiteral("vdb-admin-%1").arg(g_adminCounter.fetchAndAddRelaxed(1) + 1);
    QString error;
    bool exists = false;
    {
        // The server's own maintenance database, to make the new one from.
        QSqlDatabase admin = QSqlDatabase::addDatabase(QStringLiteral("QPSQL"), connection);
        applyConnection(admin, cs, QStringLiteral("postgres"), password, m_timeout);
        if (!admin.open()) {
            error = pgError(admin.lastError());
        } else {
            const VdbServerWatch watch(Socket(admin), m_timeout);
            QSqlQuery query(admin);
            if (!query.exec(QStringLiteral("SELECT 1 FROM pg_database WHERE datname=") + Literal(name)))
                error = pgError(query.lastError());
            else if (query.next())
                exists = true;
            QString quoted = name;
            quoted.replace(QLatin1Char('"'), QStringLiteral("\"\""));
            quoted = QLatin1Char('"') + quoted + QLatin1Char('"');
            // Unicode rules for letter case come with the ICU provider,
            // whatever the server's own locale; without ICU the server's.
            if (error.isEmpty() && !exists
                && !query.exec(QStringLiteral("CREATE DATABASE %1 TEMPLATE template0 ENCODING 'UTF8' LOCALE_PROVIDER icu "
                                              "ICU_LOCALE 'und'")
                                   .arg(quoted))) {
                error = pgError(query.lastError());
                if (query.exec(QStringLiteral("CREATE DATABASE %1 TEMPLATE template0 ENCODING 'UTF8'").arg(quoted)))
                    error.clear();
            }
        }
        admin.close();
    }
    QSqlDatabase::removeDatabase(connection);
    if (exists)
        V_THROW(VdbException, QStringLiteral("Il database esiste già: %1 / The database already exists: %2")
                                  .arg(cs.GetUserText(false), cs.GetUserText(true)));
    if (!error.isEmpty()) {
        VdbException e(QStringLiteral("Impossibile creare il database: %1 / Cannot create the database: %2")
                           .arg(cs.GetUserText(false), cs.GetUserText(true)),
                       __FILE__, __LINE__);
        e.setEngineText(error);
        throw e;
    }
}

void VdbPgEngine::Setup(VdbDatabase &db, bool readOnly)
{
    db.ExecuteNative(QStringLiteral("SET client_min_messages TO warning"));
    // The job's tables live in "public". The server's default path would
    // put first a schema named after the login, which anyone allowed to
    // create schemas in the database could make for him: the tables and
    // functions there would then be the ones his statements reach.
    db.ExecuteNative(QStringLiteral("SET search_path TO public"));
    // A server that answers ends a statement that takes longer than the
    // bound itself (a lock long held, a slow plan): the statement is
    // refused and the connection stays.
    db.ExecuteNative(QStringLiteral("SET statement_timeout TO %1").arg(m_timeout * 1000));
    if (readOnly)
        db.ExecuteNative(QStringLiteral("SET default_transaction_read_only TO on"));
    {
        QSqlQuery user = db.Query(QStringLiteral("SELECT session_user"));
        m_user = user.next() ? user.value(0).toString() : QString();
    }
    // Before the program writes or reads anything of the job: a login that
    // may change roles runs no code of it that someone else may write.
    VdbServerTrust(db).GuardConnection();
    if (readOnly)
        return;
    QSqlQuery have = db.Query(QStringLiteral(
        "SELECT EXISTS (SELECT 1 FROM pg_extension WHERE extname='citext') "
        "AND to_regclass('vdbproperties') IS NOT NULL AND to_regclass('vdbschema') IS NOT NULL "
        "AND to_regprocedure('vdb_ucase(text)') IS NOT NULL AND to_regprocedure('vdb_lcase(text)') IS NOT NULL "
        "AND to_regprocedure('vdb_cascade()') IS NOT NULL, "
        "EXISTS (SELECT 1 FROM pg_collation WHERE collname='und-x-icu')"));
    if (!have.next() || have.value(0).toBool())
        return;
    const bool icu = have.value(1).toBool();
    have.finish();
    db.BeginTrans();
    try {
        LockSchema(db);
        for (const char *sql : kBookkeeping)
            db.ExecuteNative(QString::fromUtf8(sql));
        // Full Unicode case mapping (ß to SS) through ICU where the server has it.
        const QString collate = icu ? QStringLiteral(" COLLATE \"und-x-icu\"") : QString();
        db.ExecuteNative(QStringLiteral("CREATE OR REPLACE FUNCTION vdb_ucase(text) RETURNS text LANGUAGE sql IMMUTABLE "
                                  "PARALLEL SAFE AS $vdb$SELECT upper($1%1)$vdb$").arg(collate));
        db.ExecuteNative(QStringLiteral("CREATE OR REPLACE FUNCTION vdb_lcase(text) RETURNS text LANGUAGE sql IMMUTABLE "
                                  "PARALLEL SAFE AS $vdb$SELECT lower($1%1)$vdb$").arg(collate));
        db.CommitTrans();
    } catch (...) {
        db.RollbackTrans();
        throw;
    }
}

QString VdbPgEngine::User(const VdbDatabase &)
{
    return m_user;
}

QList<VdbRoleMembership> VdbPgEngine::RoleMemberships(const VdbDatabase &db, const QString &login)
{
    // Every role the login belongs to, directly or through other roles. The
    // owner of the database and a superuser stand for the database's owner
    // user, as the owner's group.
    QList<VdbRoleMembership> rows;
    QSqlQuery owner = db.Query(QStringLiteral(
        "SELECT r.rolsuper OR r.oid = d.datdba FROM pg_catalog.pg_roles r, pg_catalog.pg_database d "
        "WHERE r.rolname = ? AND d.datname = pg_catalog.current_database()"), {login});
    const bool isOwner = owner.next() && owner.value(0).toBool();
    const QString user = isOwner ? QStringLiteral("dbo") : login;
    if (isOwner)
        rows.append({login, QStringLiteral("db_owner"), user});
    QSqlQuery q = db.Query(QStringLiteral(
        "WITH RECURSIVE member_of(roleid) AS ("
        " SELECT m.roleid FROM pg_auth_members m JOIN pg_roles r ON r.oid = m.member WHERE r.rolname = ?"
        " UNION SELECT m.roleid FROM pg_auth_members m JOIN member_of o ON m.member = o.roleid) "
        "SELECT g.rolname FROM member_of JOIN pg_roles g ON g.oid = member_of.roleid ORDER BY g.rolname"),
        {login});
    while (q.next())
        rows.append({login, q.value(0).toString(), user});
    return rows;
}

QStringList VdbPgEngine::Roles(const VdbDatabase &db, bool logins)
{
    // The server's own roles (pg_...) are nobody's users or groups.
    QStringList names;
    QSqlQuery q = db.Query(QStringLiteral("SELECT rolname FROM pg_catalog.pg_roles WHERE rolcanlogin = ? AND pg_catalog.substr(rolname, 1, 3) <> 'pg_' "
                                          "ORDER BY rolname"),
                           {logins});
    while (q.next())
        names << q.value(0).toString();
    return names;
}

const VdbPgDialect::Statement &VdbPgEngine::Translated(const QString &sql)
{
    auto it = m_cache.constFind(sql);
    if (it != m_cache.constEnd())
        return *it;
    if (m_cache.size() > 4096)
        m_cache.clear();
    return *m_cache.insert(sql, VdbPgDialect::Translate(sql));
}

QSqlQuery VdbPgEngine::Prepare(const QSqlDatabase &db, const QString &sql, QString &engineError)
{
    m_lastIdKnown = false;
    QSqlQuery q(db);
    if (!q.prepare(Translated(sql).Positional()))
        engineError = pgError(q.lastError());
    return q;
}

bool VdbPgEngine::Run(QSqlQuery &q, const QString &sql, const VdbValues &values, QString &engineError)
{
    // One round trip: the values go in as literals of the server's SQL
    // (made here, never by the caller), rather than a prepare and a run.
    const VdbPgDialect::Statement &statement = Translated(sql);
    QStringList literals;
    literals.reserve(values.size());
    for (const QVariant &v : values)
        literals << Literal(vdb_p::storageValue(v));
    m_lastIdKnown = false;
    QString text = statement.WithLiterals(literals);
    // The counter trigger tells the new id: it comes back with the insert
    // itself rather than by another round trip.
    if (statement.plainInsert)
        text += QStringLiteral(" RETURNING current_setting('vdb.last_id', true)");
    if (!q.exec(text)) {
        engineError = pgError(q.lastError());
        return false;
    }
    if (statement.plainInsert) {
        while (q.next()) {
            if (!q.isNull(0)) {
                m_lastId = q.value(0).toLongLong();
                m_lastIdKnown = true;
            }
        }
    }
    return true;
}

QString VdbPgEngine::Literal(const QVariant &value)
{
    if (value.isNull())
        return QStringLiteral("NULL");
    switch (value.typeId()) {
    case QMetaType::QByteArray:
        return QStringLiteral("E'\\\\x%1'::bytea").arg(QString::fromLatin1(value.toByteArray().toHex()));
    case QMetaType::Bool:
        return value.toBool() ? QStringLiteral("'1'") : QStringLiteral("'0'");
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::Long:
    case QMetaType::ULong:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Char:
    case QMetaType::SChar:
    case QMetaType::UChar:
        // In quotes: the server gives the literal the type its place needs,
        // as the file engine accepts a number for a text and back.
        return QLatin1Char('\'') + value.toString() + QLatin1Char('\'');
    case QMetaType::Double:
    case QMetaType::Float: {
        const double d = value.toDouble();
        if (std::isnan(d))
            return QStringLiteral("'NaN'");
        if (std::isinf(d))
            return d > 0 ? QStringLiteral("'Infinity'") : QStringLiteral("'-Infinity'");
        return QLatin1Char('\'') + QString::number(d, 'g', QLocale::FloatingPointShortest) + QLatin1Char('\'');
    }
    default:
        return sqlText(value.toString());
    }
}

qint64 VdbPgEngine::LastInsertId(const VdbDatabase &db)
{
    if (m_lastIdKnown)
        return m_lastId;
    // Set by the counter trigger of the table the row went into; missing
    // (NULL) until this connection inserted a row.
    QSqlQuery q = db.Query(QStringLiteral("SELECT current_setting('vdb.last_id', true)"));
    return q.next() ? q.value(0).toLongLong() : 0;
}

QList<int> VdbPgEngine::ColumnTypes(const VdbDatabase &db, const QString &sql)
{
    // The types of the result the server describes, without its rows;
    // computed texts read as texts, a date column of the server's own type
    // as a date.
    QSqlQuery q = db.Query(QStringLiteral("SELECT * FROM (%1) vdb_describe WHERE 1=0").arg(sql));
    QSqlRecord record;
    {
        // The driver asks the server for the columns' tables.
        const VdbServerWatch watch(Socket(db.Connection()), m_timeout);
        record = q.record();
    }
    QList<int> types;
    for (int i = 0; i < record.count(); ++i) {
        // The server's type of the column (its oid): the layer's dates and
        // flags have types of their own (see typeSql).
        constexpr int kSmallInt = 21, kVarchar = 1043;
        if (record.field(i).typeID() == kVarchar) {
            types << adDate;
            continue;
        }
        if (record.field(i).typeID() == kSmallInt) {
            types << adBoolean;
            continue;
        }
        switch (record.field(i).metaType().id()) {
        case QMetaType::Short:
        case QMetaType::UShort:
        case QMetaType::Int:
        case QMetaType::UInt:
        case QMetaType::LongLong:
        case QMetaType::ULongLong:
            types << adInteger;
            break;
        case QMetaType::Float:
        case QMetaType::Double:
            types << adDouble;
            break;
        case QMetaType::QDate:
        case QMetaType::QDateTime:
        case QMetaType::QTime:
            types << adDate;
            break;
        case QMetaType::Bool:
            types << adBoolean;
            break;
        case QMetaType::QByteArray:
            types << adLongVarBinary;
            break;
        default:
            types << adVarWChar;
            break;
        }
    }
    return types;
}

bool VdbPgEngine::TableExists(const VdbDatabase &db, const QString &table)
{
    QSqlQuery q = db.Query(QStringLiteral("SELECT 1 FROM pg_class WHERE oid = to_regclass(quote_ident(?)) "
                                          "AND relkind IN ('r','v','m','p','f')"),
                           {VdbPgDialect::ObjectName(table)});
    return q.next();
}

bool VdbPgEngine::LacksRights(const VdbDatabase &db)
{
    QSqlQuery q = db.Query(QStringLiteral("SELECT 1 FROM pg_class WHERE oid IN (to_regclass('vdbschema'), "
                                          "to_regclass('vdbproperties')) AND NOT has_table_privilege(oid, 'SELECT')"));
    return q.next();
}

QString VdbPgEngine::OtherTablesOwner(const VdbDatabase &db)
{
    // Changing a table takes being its owner or a member of the role that
    // owns it (a superuser is every role).
    QSqlQuery q = db.Query(QStringLiteral("SELECT pg_catalog.pg_get_userbyid(c.relowner) FROM pg_catalog.pg_class c "
                                          "WHERE c.relnamespace = 'public'::pg_catalog.regnamespace AND c.relkind IN ('r', 'p') "
                                          "AND NOT pg_catalog.pg_has_role(c.relowner, 'USAGE') ORDER BY c.relname LIMIT 1"));
    return q.next() ? q.value(0).toString() : QString();
}

QStringList VdbPgEngine::TableColumns(const VdbDatabase &db, const QString &table)
{
    QStringList cols;
    QSqlQuery q = db.Query(QStringLiteral("SELECT attname FROM pg_attribute WHERE attrelid = to_regclass(quote_ident(?)) "
                                          "AND attnum > 0 AND NOT attisdropped ORDER BY attnum"),
                           {VdbPgDialect::ObjectName(table)});
    while (q.next())
        cols << q.value(0).toString();
    return cols;
}

bool VdbPgEngine::ObjectExists(const VdbDatabase &db, ObjectKind kind, const QString &name)
{
    QSqlQuery q = kind == objectIndex
        ? db.Query(QStringLiteral("SELECT 1 FROM pg_class WHERE oid = to_regclass(quote_ident(?)) AND relkind = 'i'"), {name})
        : db.Query(QStringLiteral("SELECT 1 FROM pg_trigger t JOIN pg_class c ON c.oid = t.tgrelid "
                                  "JOIN pg_namespace n ON n.oid = c.relnamespace "
                                  "WHERE t.tgname = ? AND n.nspname = current_schema()"),
                   {name});
    return q.next();
}

VdbCatalog VdbPgEngine::LoadCatalog(const VdbDatabase &db)
{
    VdbCatalog catalog;
    QSqlQuery q = db.QueryNative(QStringLiteral(
        "SELECT c.relname, a.attname, c.relkind FROM pg_class c JOIN pg_namespace n ON n.oid = c.relnamespace "
        "LEFT JOIN pg_attribute a ON a.attrelid = c.oid AND a.attnum > 0 AND NOT a.attisdropped "
        "WHERE n.nspname = current_schema() AND c.relkind IN ('r','v','m','p','f','i') ORDER BY c.relname, a.attnum"));
    while (q.next()) {
        const QString name = q.value(0).toString();
        if (q.value(2).toString() == QLatin1String("i"))
            catalog.indexes.insert(name);
        else if (!q.isNull(1))
            catalog.columns[name] << q.value(1).toString();
    }
    q = db.QueryNative(QStringLiteral(
        "SELECT t.tgname FROM pg_trigger t JOIN pg_class c ON c.oid = t.tgrelid JOIN pg_namespace n ON n.oid = c.relnamespace "
        "WHERE n.nspname = current_schema() AND NOT t.tgisinternal "
        "UNION ALL SELECT k.conname FROM pg_constraint k JOIN pg_namespace n ON n.oid = k.connamespace "
        "WHERE n.nspname = current_schema() AND k.contype = 'f'"));
    while (q.next())
        catalog.triggers.insert(q.value(0).toString());
    return catalog;
}

QString VdbPgEngine::ErrorText(const QSqlError &error) const
{
    return pgError(error);
}

QString VdbPgEngine::Quote(const char *name) const
{
    return q(name);
}

QString VdbPgEngine::ColumnSql(const VdbFieldDef &f, bool primaryKey) const
{
    QString s = q(f.name) + QLatin1Char(' ');
    if (primaryKey && (f.attrib & vdbFieldAutoKey))
        return s + QStringLiteral("BIGINT NOT NULL PRIMARY KEY");
    s += typeSql(f.type);
    if (primaryKey)
        s += QStringLiteral(" PRIMARY KEY");
    return s;
}

QStringList VdbPgEngine::AutoKeySql(const VdbTableDef &t, const VdbFieldDef &f) const
{
    // The counter of the key, and a trigger that moves it past an id
    // written by hand (a copied or restored row), so that the next new row
    // never meets it; the trigger also tells the connection the new id.
    const QString base = QString::fromUtf8(t.name) + QLatin1Char('_') + QString::fromUtf8(f.name);
    const QString sequence = VdbPgDialect::Quoted(base + QStringLiteral("_seq"));
    const QString function = VdbPgDialect::Quoted(base + QStringLiteral("_counter"));
    const QString column = q(f.name);
    QString sequenceText = sequence;
    sequenceText.replace(QLatin1Char('\''), QStringLiteral("''"));
    return {
        QStringLiteral("CREATE SEQUENCE IF NOT EXISTS %1 OWNED BY %2.%3").arg(sequence, q(t.name), column),
        QStringLiteral("ALTER TABLE %1 ALTER COLUMN %2 SET DEFAULT nextval('%3')").arg(q(t.name), column, sequenceText),
        QStringLiteral("CREATE OR REPLACE FUNCTION %1() RETURNS trigger LANGUAGE plpgsql AS $vdb$\n"
                       "BEGIN\n"
                       "  IF NEW.%2 > COALESCE(pg_sequence_last_value('%3'), 0) THEN\n"
                       "    PERFORM setval('%3', NEW.%2);\n"
                       "  END IF;\n"
                       "  PERFORM set_config('vdb.last_id', NEW.%2::text, false);\n"
                       "  RETURN NEW;\n"
                       "END\n$vdb$")
            .arg(function, column, sequenceText),
        QStringLiteral("CREATE OR REPLACE TRIGGER %1 BEFORE INSERT ON %2 FOR EACH ROW EXECUTE FUNCTION %1()")
            .arg(function, q(t.name)),
    };
}

bool VdbPgEngine::BuildsIndex(const VdbIndexDef &index) const
{
    // The key lives in the table; indexes in the server dialect are built here.
    return !(index.primary || index.kind == vdbIndexPrimary);
}

QString VdbPgEngine::IndexName(const VdbTableDef &t, const VdbIndexDef &index) const
{
    QString name = QString::fromUtf8(index.name);
    if (index.kind == vdbIndexServerSql) {
        // A table may give the same name to an index and to its server form.
        for (const VdbIndexDef *other = t.indexes; other && other->name; ++other)
            if (other->kind != vdbIndexServerSql && name.compare(QString::fromUtf8(other->name), Qt::CaseInsensitive) == 0)
                name += QStringLiteral("_sql");
    }
    return VdbPgDialect::ObjectName(vdb_p::engineIndexName(QString::fromUtf8(t.name), name));
}

QStringList VdbPgEngine::IndexSql(const VdbTableDef &t, const VdbIndexDef &i) const
{
    QString key;
    QString include;
    if (i.kind == vdbIndexServerSql) {
        if (!i.columns[0].column)
            return {};
        key = translated(QString::fromUtf8(i.columns[0].column));
        if (i.columns[1].column) {
            // Included columns that are part of the key already are left out.
            const QSet<QString> keyNames = namesOf(QString::fromUtf8(i.columns[0].column));
            QStringList extra;
            for (const QString &name : namesOf(QString::fromUtf8(i.columns[1].column)))
                if (!keyNames.contains(name))
                    extra << VdbPgDialect::Quoted(name);
            extra.sort();
            if (!extra.isEmpty())
                include = QStringLiteral(" INCLUDE (%1)").arg(extra.join(QLatin1Char(',')));
        }
    } else {
        QStringList cols;
        for (int c = 0; c < 11 && i.columns[c].column; ++c)
            cols << q(i.columns[c].column) + (i.columns[c].order ? QStringLiteral(" DESC") : QString());
        key = cols.join(QLatin1Char(','));
    }
    if (key.trimmed().isEmpty())
        return {};
    return {QStringLiteral("CREATE %1INDEX IF NOT EXISTS %2 ON %3 (%4)%5%6")
                .arg(i.unique ? QStringLiteral("UNIQUE ") : QString(), VdbPgDialect::Quoted(IndexName(t, i)), q(t.name), key,
                     include, i.unique ? QStringLiteral(" NULLS NOT DISTINCT") : QString())};
}

QString VdbPgEngine::CascadeName(const VdbTableDef &t, const VdbFieldDef &f) const
{
    const QString name = VdbEngine::CascadeName(t, f);
    return VdbPgDialect::ObjectName(f.refCascade == vdbRefCascadeAsOwner ? name + QStringLiteral("Key") : name);
}

QStringList VdbPgEngine::CascadeSql(const VdbTableDef &t, const VdbFieldDef &f) const
{
    if (f.refCascade == vdbRefCascadeAsOwner) {
        // A foreign key: the server deletes the referring rows with the
        // rights of their table's owner, so that whoever may delete the
        // referenced row needs no right to write that table. It takes the
        // place of a statement trigger that earlier versions made.
        return {QStringLiteral("DROP TRIGGER IF EXISTS %1 ON %2")
                    .arg(VdbPgDialect::Quoted(VdbPgDialect::ObjectName(VdbEngine::CascadeName(t, f))), q(f.refTable)),
                QStringLiteral("ALTER TABLE %1 ADD CONSTRAINT %2 FOREIGN KEY (%3) REFERENCES %4 (%5) ON DELETE CASCADE")
                    .arg(q(t.name), VdbPgDialect::Quoted(CascadeName(t, f)), q(f.name), q(f.refTable), q(f.refColumn))};
    }
    const auto arg = [](const char *name) { return sqlText(VdbPgDialect::ObjectName(QString::fromUtf8(name))); };
    return {QStringLiteral("CREATE OR REPLACE TRIGGER %1 AFTER DELETE ON %2 REFERENCING OLD TABLE AS vdb_old "
                           "FOR EACH STATEMENT EXECUTE FUNCTION vdb_cascade(%3, %4, %5)")
                .arg(VdbPgDialect::Quoted(CascadeName(t, f)), q(f.refTable), arg(t.name), arg(f.name), arg(f.refColumn))};
}

QStringList VdbPgEngine::ProcedureNames(const VdbProcedureDef &p) const
{
    if (p.kind != vdbProcServerTrigger || !p.text || !p.name)
        return {}; // triggers of the file engine's dialect are built there only
    return VdbPgDialect::ServerTriggerNames(QString::fromUtf8(p.name), QString::fromUtf8(p.text));
}

QStringList VdbPgEngine::ProcedureSql(const VdbProcedureDef &p) const
{
    if (p.kind != vdbProcServerTrigger || !p.text || !p.name)
        return {};
    return VdbPgDialect::ServerTrigger(QString::fromUtf8(p.name), QString::fromUtf8(p.text));
}

void VdbPgEngine::LockSchema(VdbDatabase &db)
{
    db.QueryNative(QStringLiteral("SELECT pg_advisory_xact_lock(%1)").arg(kSchemaLock));
}
