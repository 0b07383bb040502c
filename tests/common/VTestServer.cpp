/*
 * Makes and drops databases and roles on the run's PostgreSQL server, all through one lazily built
 * instance that takes its settings from the environment. Nearly all work goes through Exec() as
 * the superuser; Query() opens a connection of its own to bring back rows as text. The names made
 * are noted in lists, which DropAll() and DropModels() later empty. A setup step that fails ends
 * the process with qFatal, so callers get a usable name or do not go on. Logins also need a test
 * keyring installed beforehand, or their passwords are not stored.
 */
#include "VTestServer.h"
#include "VTestSecretStore.h"

#include "VdbConnectionString.h"
#include "VdbCredentials.h"

#include <QCoreApplication>
#include <QFile>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>

namespace {

// Doubles inner quotes, so a"b becomes "a""b". Quoting also keeps the case of the name, which the
// server would otherwise fold to lower case.
QString quoted(const QString &name)
{
    QString n = name;
    n.replace(QLatin1Char('"'), QStringLiteral("\"\""));
    return QLatin1Char('"') + n + QLatin1Char('"');
}

// Doubles inner apostrophes, so it's becomes 'it''s'. Backslashes pass unchanged, which fits the
// server's default reading of plain literals.
QString literal(const QString &text)
{
    QString t = text;
    t.replace(QLatin1Char('\''), QStringLiteral("''"));
    return QLatin1Char('\'') + t + QLatin1Char('\'');
}

QString tag()
{
    return QString::number(QCoreApplication::applicationPid());
}

} // namespace

QString VTestServer::Quoted(const QString &name)
{
    return quoted(name);
}

QString VTestServer::Literal(const QString &text)
{
    return literal(text);
}

bool VTestServer::IsAvailable(QString *why)
{
    const auto fail = [why](const QString &text) {
        if (why)
            *why = text;
        return false;
    };
    // Checked before Instance() is used below, because the instance reads the environment once,
    // when it is built, and keeps what it found.
    if (qEnvironmentVariableIsEmpty("LUMO_PG_HOST"))
        return fail(QStringLiteral("no PostgreSQL server for the tests: LUMO_PG_HOST is not set (tools/test.sh starts one)"));
    if (!QSqlDatabase::isDriverAvailable(QStringLiteral("QPSQL")))
        return fail(QStringLiteral("Qt's PostgreSQL driver (QPSQL, package libqt6sql6-psql) is not installed"));
    QString error;
    if (!Instance().Exec(QStringLiteral("postgres"), QStringLiteral("SELECT 1"), &error))
        return fail(QStringLiteral("the PostgreSQL server of the tests cannot be reached: ") + error);
    return true;
}

VTestServer &VTestServer::Instance()
{
    static VTestServer server;
    return server;
}

VTestServer::VTestServer()
    : m_host(qEnvironmentVariable("LUMO_PG_HOST")), m_port(qEnvironmentVariableIntValue("LUMO_PG_PORT")),
      m_user(qEnvironmentVariable("LUMO_PG_USER", QStringLiteral("lumo")))
{
    // A port that is unset or not a number reads as 0 and falls back to PostgreSQL's usual one.
    if (m_port <= 0)
        m_port = 5432;
    QFile file(qEnvironmentVariable("LUMO_PG_PASSWORD_FILE"));
    if (file.open(QIODevice::ReadOnly))
        m_password = QString::fromUtf8(file.readAll()).trimmed();
}

QString VTestServer::Connection(const QString &database, const QString &login) const
{
    VdbConnectionString cs;
    cs.SetValue(QStringLiteral("Provider"), QString::fromLatin1(VdbConnectionString::s_lpszServerProvider));
    cs.SetDataSource(m_host);
    cs.SetValue(QStringLiteral("Port"), QString::number(m_port));
    cs.SetInitialCatalog(database);
    cs.SetValue(QStringLiteral("User ID"), login.isEmpty() ? m_user : login);
    return cs.GetText();
}

QString VTestServer::NewDatabaseName()
{
    // In process 4711 the first name is vt_4711_1. The counter is shared with the roles and never
    // goes back, so no number comes twice in a process.
    const QString name = QStringLiteral("vt_%1_%2").arg(tag()).arg(++m_counter);
    // Noted before the database exists, so one the test makes itself is dropped too; DROP ... IF
    // EXISTS copes with a name never used.
    m_databases << name;
    return name;
}

QString VTestServer::CreateDatabase(const QString &model, bool isModel)
{
    QString name = NewDatabaseName();
    if (isModel) {
        // Takes back the entry NewDatabaseName() has just added, or DropAll() would look for a
        // name without the suffix. The model, such as vt_4711_3_model, goes into the list that
        // only DropModels() empties.
        m_databases.removeLast();
        name += QStringLiteral("_model");
        m_models << name;
    }
    // The server accepts an encoding and locale of one's own choice only with template0; a copy of
    // a model takes both from the model.
    const QString sql = model.isEmpty()
        ? QStringLiteral("CREATE DATABASE %1 TEMPLATE template0 ENCODING 'UTF8' LOCALE_PROVIDER icu ICU_LOCALE 'und'").arg(quoted(name))
        : QStringLiteral("CREATE DATABASE %1 TEMPLATE %2").arg(quoted(name), quoted(model));
    QString error;
    if (!Exec(QStringLiteral("postgres"), sql, &error))
        qFatal("cannot create the test database %s: %s", qPrintable(name), qPrintable(error));
    return name;
}

// Computed from the login alone, so it need not be kept anywhere. Pass the real name CreateLogin()
// returned, not the short one given to it.
QString VTestServer::PasswordOf(const QString &login)
{
    return QStringLiteral("pw-%1-%2").arg(login).arg(qHash(login));
}

QString VTestServer::CreateLogin(const QString &name, const QStringList &groups)
{
    // Starts as a group, which also notes the role for DropAll(); the ALTER ROLE below turns it
    // into a login.
    const QString login = CreateGroup(name, groups);
    QString error;
    if (!Exec(QStringLiteral("postgres"), QStringLiteral("ALTER ROLE %1 LOGIN PASSWORD %2").arg(quoted(login), literal(PasswordOf(login))), &error))
        qFatal("cannot make %s a login: %s", qPrintable(login), qPrintable(error));
    StorePassword(login, PasswordOf(login));
    return login;
}

QString VTestServer::CreateGroup(const QString &name, const QStringList &groups)
{
    const QString role = QStringLiteral("%1_%2_%3").arg(name, tag()).arg(++m_counter);
    QString error;
    if (!Exec(QStringLiteral("postgres"), QStringLiteral("CREATE ROLE %1").arg(quoted(role)), &error))
        qFatal("cannot create the test role %s: %s", qPrintable(role), qPrintable(error));
    m_logins << role;
    // The groups must exist already, under their real names.
    for (const QString &group : groups)
        if (!Exec(QStringLiteral("postgres"), QStringLiteral("GRANT %1 TO %2").arg(quoted(group), quoted(role)), &error))
            qFatal("cannot grant %s to %s: %s", qPrintable(group), qPrintable(role), qPrintable(error));
    return role;
}

// Classes in parallel processes may create the same group at once: the loser sees
// duplicate_object, or unique_violation when both insert at the same moment, and either counts as
// success. The role is not noted in m_logins, so DropAll() leaves it for the others.
void VTestServer::CreateSharedGroup(const QString &name)
{
    QString error;
    if (!Exec(QStringLiteral("postgres"),
              QStringLiteral("DO $$ BEGIN CREATE ROLE %1 NOLOGIN; EXCEPTION WHEN duplicate_object OR unique_violation THEN "
                             "NULL; END $$")
                  .arg(quoted(name)),
              &error))
        qFatal("cannot create the test group %s: %s", qPrintable(name), qPrintable(error));
}

// Covers only the tables and sequences that exist at the time of the call, so the schema has to be
// in place first.
void VTestServer::GrantAll(const QString &database, const QString &role)
{
    QString error;
    if (!Exec(database,
              QStringLiteral("GRANT SELECT, INSERT, UPDATE, DELETE ON ALL TABLES IN SCHEMA public TO %1; "
                             "GRANT ALL ON ALL SEQUENCES IN SCHEMA public TO %1; GRANT USAGE ON SCHEMA public TO %1")
                  .arg(quoted(role)),
              &error))
        qFatal("cannot grant rights on %s to %s: %s", qPrintable(database), qPrintable(role), qPrintable(error));
}

QString VTestServer::Query(const QString &database, const QString &sql)
{
    QString name = database;
    // An equals sign marks a connection text, of which only the database name is used; the
    // connection itself is still the superuser's.
    if (database.contains(QLatin1Char('=')))
        name = VdbConnectionString(database).GetInitialCatalog();
    QString result;
    const QString connection = QStringLiteral("vtest-query");
    {
        // The inner block ends the life of the database and query handles before removeDatabase(),
        // which Qt requires; the fixed connection name is then free for the next call.
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QPSQL"), connection);
        db.setHostName(m_host);
        db.setPort(m_port);
        db.setDatabaseName(name);
        db.setUserName(m_user);
        db.setPassword(m_password);
        if (!db.open()) {
            result = db.lastError().text();
        } else {
            QSqlQuery q(db);
            if (!q.exec(sql)) {
                result = q.lastError().text();
            } else {
                QStringList rows;
                while (q.next()) {
                    QStringList fields;
                    for (int i = 0; i < q.record().count(); ++i)
                        fields << (q.isNull(i) ? QString() : q.value(i).toString());
                    rows << fields.join(QLatin1Char('|'));
                }
                result = rows.join(QLatin1Char('\n'));
            }
        }
        db.close();
    }
    QSqlDatabase::removeDatabase(connection);
    return result;
}

bool VTestServer::Exec(const QString &database, const QString &sql, QString *error)
{
    // One connection to the server's own database for the whole run (it
    // makes and drops the databases); another database gets one of its own.
    const bool shared = database == QLatin1String("postgres");
    static int counter = 0;
    const QString name = shared ? QStringLiteral("vtest-server") : QStringLiteral("vtest-server-%1").arg(++counter);
    bool ok = false;
    {
        // The false keeps Qt from opening the connection here, so that a failure is met and
        // reported below.
        QSqlDatabase db = QSqlDatabase::database(name, false);
        if (!db.isValid()) {
            db = QSqlDatabase::addDatabase(QStringLiteral("QPSQL"), name);
            db.setHostName(m_host);
            db.setPort(m_port);
            db.setDatabaseName(database);
            db.setUserName(m_user);
            db.setPassword(m_password);
            db.setConnectOptions(QStringLiteral("connect_timeout=10"));
        }
        if (!db.isOpen() && !db.open()) {
            if (error)
                *error = db.lastError().text();
        } else {
            // Keeps notices, such as those of DROP ... IF EXISTS on a missing name, out of the
            // test's output.
            QSqlQuery(db).exec(QStringLiteral("SET client_min_messages TO warning"));
            QSqlQuery q(db);
            ok = q.exec(sql);
            if (!ok && error)
                *error = q.lastError().text();
        }
        // A session left open would keep the database from serving as a template for
        // CreateDatabase().
        if (!shared)
            db.close();
    }
    if (!shared)
        QSqlDatabase::removeDatabase(name);
    return ok;
}

void VTestServer::StorePassword(const QString &login, const QString &password) const
{
    if (VTestSecretStore::Current())
        VdbCredentials::Store(VdbConnectionString(Connection(QStringLiteral("postgres"), login)), password);
}

void VTestServer::StorePasswords()
{
    StorePassword(m_user, m_password);
}

void VTestServer::DropModels()
{
    for (const QString &name : std::as_const(m_models))
        Exec(QStringLiteral("postgres"), QStringLiteral("DROP DATABASE IF EXISTS %1 WITH (FORCE)").arg(quoted(name)));
    m_models.clear();
}

void VTestServer::DropAll()
{
    // Databases go before roles: the server refuses to drop a role that still holds rights in a
    // database, such as those from GrantAll(). FORCE ends sessions a test left open.
    for (const QString &name : std::as_const(m_databases))
        Exec(QStringLiteral("postgres"), QStringLiteral("DROP DATABASE IF EXISTS %1 WITH (FORCE)").arg(quoted(name)));
    m_databases.clear();
    // Members before the groups they belong to.
    for (auto it = m_logins.crbegin(); it != m_logins.crend(); ++it)
        Exec(QStringLiteral("postgres"), QStringLiteral("DROP ROLE IF EXISTS %1").arg(quoted(*it)));
    m_logins.clear();
}
