#pragma once
#include <QString>
#include <QStringList>

// The PostgreSQL server of a test run: tools/test.sh starts a throw-away
// cluster and tells where it is (LUMO_PG_HOST, LUMO_PG_PORT, LUMO_PG_USER,
// LUMO_PG_PASSWORD_FILE). The tests make their own databases and logins on
// it; everything a class made is dropped when the class ends. Names carry
// the process id, so that classes running side by side never meet.
class VTestServer {
public:
    // Whether the server can be reached; why not otherwise.
    static bool IsAvailable(QString *why = nullptr);
    static VTestServer &Instance();

    // The connection text of a database for a login (the superuser when
    // empty). The login's password is in the test keyring.
    QString Connection(const QString &database, const QString &login = QString()) const;
    QString SuperUser() const { return m_user; }
    // A name for a new database, not made yet (Create makes it).
    QString NewDatabaseName();
    // A new database, empty or a copy of a model database (that no one may
    // be connected to); its name. A model is kept until the process ends
    // (DropModels), every other database until its class ends.
    QString CreateDatabase(const QString &model = QString(), bool isModel = false);
    // A login role with a password (put into the test keyring), member of
    // the given groups; the role's real name (with the process id).
    QString CreateLogin(const QString &name, const QStringList &groups = {});
    // A group role (no login), member of the given groups; its real name.
    QString CreateGroup(const QString &name, const QStringList &groups = {});
    // A group role of this exact name, made once for the whole run.
    void CreateSharedGroup(const QString &name);
    // A name as an identifier and a text as a literal of the server's SQL.
    static QString Quoted(const QString &name);
    static QString Literal(const QString &text);
    // The password CreateLogin gave a login.
    static QString PasswordOf(const QString &login);
    // Rights of a role to read and write every table and sequence of a
    // database, as a person of a job holds them: no CREATE on its schema,
    // no TRIGGER, REFERENCES or TRUNCATE, which would let him put code
    // where stronger logins run it.
    void GrantAll(const QString &database, const QString &role);
    // Runs server SQL as the superuser in a database; false with the
    // server's text on failure.
    bool Exec(const QString &database, const QString &sql, QString *error = nullptr);
    // The rows of server SQL, one line each, fields joined by "|"; the
    // server's error text when it fails. The database is a name or a
    // connection text.
    QString Query(const QString &database, const QString &sql);
    // Puts the superuser's password into the test keyring (each class
    // starts with an empty one).
    void StorePasswords();
    // Drops the databases and logins made since the last call.
    void DropAll();
    void DropModels();

private:
    VTestServer();
    void StorePassword(const QString &login, const QString &password) const;

    QString m_host;
    int m_port = 5432;
    QString m_user;
    QString m_password;
    QStringList m_databases;
    QStringList m_models;
    QStringList m_logins;
    int m_counter = 0;
};
