#pragma once
#include "vdb_export.h"
#include <QString>
#include <QVariant>
#include <QVariantList>
#include "VdbValues.h"
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QHash>
#include <memory>
#include "VdbRoleMembership.h"

class VdbArchiveDef;
class VdbEngine;
class VdbIdleWatch;
class VProgress;

// One open connection to a database. The connection text names the database
// (see VdbConnectionString): a file of the embedded engine (SQLite) or a
// database of a server (PostgreSQL); every VdbDatabase has a QtSql
// connection of its own, so two objects on one file are two independent
// connections. The engine's differences stay inside the layer.
//
// SQL is written in the layer's dialect ([brackets], SELECT TOP n, UCase) and
// values are always bound: every call that takes a condition takes "?"
// placeholders and the list of values for them.
class VDB_EXPORT VdbDatabase {
public:
    enum Flags {
        flagOpen = 0x01,
        flagReadOnly = 0x10,
        flagServer = 0x40, // a database server (always set on PostgreSQL)
        // Open or Create only: the installed check procedure (which knows the
        // archive schema) is not run, for databases of another schema.
        flagNoCheck = 0x100,
    };

    VdbDatabase();
    explicit VdbDatabase(const QString &name);
    ~VdbDatabase();
    VdbDatabase(const VdbDatabase &) = delete;
    VdbDatabase &operator=(const VdbDatabase &) = delete;

    // Opens the named database (throws VdbException on failure, and when the
    // installed check procedure refuses it). A missing file or server
    // database is an error. A password written into the text goes to the
    // keyring (VdbCredentials) and leaves the name.
    void Open(const QString &name, int flags = 0);
    void Open();
    // Creates a new database (a file, or a database of the server for a
    // login that may create one) and opens it; an existing one is an error.
    void Create(const QString &name, int flags = 0);
    void Close();
    // Closes the connection and opens it again, as Close and Open would, so
    // that nothing the connection kept outlives it. A server that cannot be
    // reached now (a restart) leaves the database open, its connection made
    // again at the next use as after one the server dropped: the database is
    // never left closed for a server that comes back; a connection already
    // lost is made again at the next use only. Throws inside a
    // transaction.
    void Reopen();
    // For a connection to a server that holds what goes with its session
    // (VdbSessionMark): its loss is noticed while it is idle, and it is made
    // again at once, without waiting for the next use (see VdbIdleWatch).
    // Needs an event loop on the database's thread; nothing for a file.
    void KeepConnected();

    int GetFlags() const { return m_nFlags; }
    bool IsOpen() const { return m_nFlags & flagOpen; }
    bool IsReadOnly() const { return m_nFlags & flagReadOnly; }
    bool IsServer() const { return m_nFlags & flagServer; }
    // Name of the upper-case function in the database's dialect.
    QString GetUpperFunction() const { return IsServer() ? QStringLiteral("UPPER") : QStringLiteral("UCase"); }

    QString GetName() const { return m_name; }
    void SetName(const QString &name);
    QString GetShowText() const;
    QString GetShowName() const;
    // The database as its user knows it, in the language of the program's
    // texts: a file by its path, a server's database by its name and host
    // ("server locale" for a socket), never the socket's folder.
    QString GetUserText() const;
    // The database file, empty for an in-memory database.
    QString GetFilePath() const;

    // For a file mostly read, such as a data bank: every commit is copied
    // into the file at once and its log emptied, instead of pages staying
    // in the log until it is large. A file later put at the path (a price
    // list updated while a program has it open) then finds no pages of the
    // old file in the log to take for its own. Kept while the object lives.
    void SetEmptyLogAtCommit(bool empty);

    // Same database: the same file (or server catalogue), whatever the connection.
    bool IsSame(const VdbDatabase &other) const;
    // What tells databases apart whatever their connection's other settings:
    // the provider, the file (canonical path) or server and the catalogue,
    // never a login or a password. HasIdentity compares a connection text
    // (such as a database reference read from the clipboard) with this one.
    QString GetIdentity() const;
    bool HasIdentity(const QString &identity) const;
    // Takes name and settings of another database, for a second connection.
    void CopyProperty(const VdbDatabase &source);

    // Whether the connection is to be chosen by the user when none is set.
    static void SetAsk(bool ask);
    static bool IsAsk();

    // Connection text in the layer's settings, section `section`.
    bool LoadSettings(const QString &section = QStringLiteral("Database"));
    void StoreSettings(const QString &section = QStringLiteral("Database")) const;

    // Runs one statement; returns the number of rows changed.
    int Execute(const QString &sql, const VdbValues &values = {});

    // First matching row's column, converted to the type of `out` (a number,
    // text, bytes or the QVariant as it is). `out` is left unchanged when no
    // row matches; the result tells whether one did. `column` and `table` are
    // fixed SQL fragments of the program, `condition` may hold "?" for `values`.
    template <typename T>
    bool Lookup(T &out, const QString &column, const QString &table, const QString &condition = {},
                const VdbValues &values = {})
    {
        QVariant v;
        if (!LookupVariant(v, column, table, condition, values))
            return false;
        out = v.value<T>();
        return true;
    }

    // Sets one column of the matching rows to `value`; returns rows changed.
    int Update(const QVariant &value, const QString &column, const QString &table, const QString &condition = {}, const VdbValues &values = {});
    // Deletes the matching rows; returns rows deleted.
    int Delete(const QString &table, const QString &condition = {}, const VdbValues &values = {});

    // Named texts kept in the database (table VdbProperties); empty when unset.
    QString GetProperty(const QString &name) const;
    void SetProperty(const QString &name, const QString &value);
    void RemoveProperty(const QString &name);
    // Named texts of this open connection only, never stored: they live
    // until the connection closes (empty when unset).
    QString GetConnectionProperty(const QString &name) const { return m_connectionProperties.value(name); }
    void SetConnectionProperty(const QString &name, const QString &value) { m_connectionProperties.insert(name, value); }

    // The user of the connection: the server's login, or the user of the
    // session for a file.
    QString GetUser() const;
    // The groups (roles) the server gives a login, and the database user it
    // stands for; none for a file.
    QList<VdbRoleMembership> GetRoleMemberships(const QString &login) const;
    // The logins, or the group roles, of the server (a file: its user alone,
    // no groups).
    QStringList GetRoles(bool logins) const;

    // Transactions nest: the outermost is a real transaction, inner ones are
    // save points that a rollback undoes alone. On a server a statement that
    // fails inside a transaction spoils it up to the next rollback: the
    // statements after it are refused with that first failure's reason
    // (never sent to the server, which would only say that the transaction
    // is aborted), and committing it throws (after rolling it back) rather
    // than report the work as saved.
    void BeginTrans();
    void CommitTrans();
    void RollbackTrans();
    int GetTransDepth() const { return m_transDepth; }
    // Whether the open transaction can no longer be kept: the server refused
    // one of its statements (and no rollback of a save point has undone it
    // since) or dropped the connection. Every later statement of it fails
    // too and its commit throws, so work that goes on item by item after a
    // failure ends at the first one. Never on a file, where a refused
    // statement leaves the transaction whole.
    bool IsTransactionSpoilt() const { return m_transDepth > 0 && (m_transFailed || m_connectionLost); }
    // The server's words for the statement that spoilt the transaction.
    QString GetTransactionError() const { return m_transError; }
    // Whether the server dropped the connection (a restart): the work of
    // an open transaction is lost with it, and the connection is made again
    // at the next use outside transactions.
    bool IsConnectionLost() const { return m_connectionLost; }

    // Brings the database up to a definition: 0 when it matches or has been
    // brought up to it, non-zero on failure (the database is then unchanged).
    int CheckSchema(const VdbArchiveDef *def, VProgress *progress = nullptr);
    bool CanChangeSchema() const;
    // Version of a definition recorded in the database; -1 when none.
    int GetSchemaVersion(const QString &name) const;
    // Backup copy made by the last upgrade (empty when none).
    QString GetLastBackupPath() const { return m_lastBackup; }
    // Why the last CheckSchema failed (empty after one that succeeded).
    QString GetLastSchemaError() const { return m_lastSchemaError; }

    // Id given to the row last inserted on this connection.
    qint64 GetLastInsertId() const;

    // Runs a statement of the dialect with bound values and returns the
    // active query (forward only). Throws VdbException on failure.
    QSqlQuery Query(const QString &sql, const VdbValues &values = {}) const;
    QSqlQuery Prepare(const QString &sql) const;
    static void Bind(QSqlQuery &query, const VdbValues &values);
    void Exec(QSqlQuery &query, const QString &sqlForMessage = {}) const;

    QSqlDatabase &Connection() { return m_db; }
    const QSqlDatabase &Connection() const { return m_db; }
    // The engine of the open connection (null when closed); the layer's own.
    VdbEngine *Engine() const { return m_engine.get(); }

    // Data types (VdbDataType codes) of the result columns of a statement,
    // as their tables declare them: adInteger, adDouble, adDate, adBoolean,
    // adLongVarBinary, and adVarWChar for texts and for computed columns.
    QList<int> GetColumnTypes(const QString &sql) const;

    // Whether a table (or view) exists.
    bool TableExists(const QString &table) const;
    // Whether an index of a table's definition exists (by the name the
    // definition gives it): for readers that choose a statement by the
    // indexes a file of an earlier schema may lack.
    bool IndexExists(const QString &table, const QString &index) const;
    // The columns of a table, in order.
    QStringList TableColumns(const QString &table) const;

    [[noreturn]] void ThrowError(const QString &what, const QString &engineText) const;

private:
    // Before a statement: a connection the server dropped is made again,
    // once, outside transactions (inside one the statement fails at once,
    // with the reason the connection went); a connection to a file
    // replaced since it was opened is dropped (see reopenReplaced). A file
    // removed stays the connection's own until another file is put at its
    // path.
    void ensureConnection() const;
    // Inside a transaction whose connection the server dropped: throws, with
    // the reason the first failure gave.
    void failIfLostInTransaction() const;
    // A statement of a spoilt transaction would only meet the server's
    // "current transaction is aborted": it is not sent, and fails with
    // the reason of the failure that spoilt the transaction.
    void failIfSpoilt() const;
    [[noreturn]] void throwSpoilt() const;
    // The file at the connection's path is not the one it opened: the
    // connection goes without touching the files at the path now, and the
    // file there is opened (and checked) instead. Throws when work of a
    // transaction was lost with it, or when no file is there any more
    // (none is made).
    void reopenReplaced();
    // The engine's set-up of a connection made again; one it refuses is
    // closed, to be made (and set up) again at the next use.
    void setupConnection();
    // For VdbIdleWatch: whether the idle connection was lost (a statement
    // meets it; one that stands is watched again), and a lost one made
    // again without waiting for a server that does not answer (whether it
    // stands now, or need not be tried).
    bool IdleConnectionLost();
    bool ReconnectIdle();
    void armIdleWatch();
    friend class VdbIdleWatch;
    friend class VdbSchemaCheck;
    friend class VdbSqliteEngine;
    friend class VdbPgEngine;
    friend class VdbServerRoles;
    friend class VdbServerTrust;
    // A statement of the engine's own SQL, not translated: the layer's
    // schema work and set-up, and the roles of a server.
    int ExecuteNative(const QString &sql);
    QSqlQuery QueryNative(const QString &sql) const;
    void OpenConnection(const QString &name, int flags, bool create);
    // The engine's Run of a statement, its wait for a server's answer
    // bounded (see VdbServerWatch): past the bound it fails with unanswered().
    bool runWatched(QSqlQuery &query, const QString &sql, const VdbValues &values, QString &error) const;
    // A server that did not answer within the bound: the connection is
    // closed (to be made again at the next use); the reason, as a person
    // reads it.
    QString unanswered() const;
    void RunCheckProcedure();
    bool LookupVariant(QVariant &out, const QString &column, const QString &table, const QString &condition, const VdbValues &values);

    QSqlDatabase m_db;
    std::unique_ptr<VdbEngine> m_engine;
    QString m_password; // given in a connection text, for this object only
    bool m_passwordKept = true; // the keyring took the password given
    QString m_connectionName;
    QString m_name;
    QString m_lastBackup;
    QString m_lastSchemaError;
    int m_nFlags = 0;
    bool m_noCheck = false; // opened without the check procedure
    bool m_emptyLog = false; // see SetEmptyLogAtCommit
    int m_transDepth = 0;
    mutable bool m_transFailed = false; // a server refused a statement of the open transaction
    mutable QString m_transError; // the server's text of that statement's failure
    mutable QString m_transStatement; // and the statement
    bool m_undoing = false; // the layer's own rollback runs: it passes a spoilt transaction
    mutable bool m_connectionLost = false; // the server dropped the connection: made again on the next use
    // Whether the layer's tables VdbProperties and VdbSchema exist (-1 not
    // known yet): asked once per connection.
    mutable int m_hasProperties = -1;
    mutable int m_hasSchema = -1;
    bool HasTableOnce(int &known, const QString &table) const;
    mutable QHash<QString, QString> m_properties;
    mutable bool m_propertiesLoaded = false;
    QHash<QString, QString> m_connectionProperties;
    std::unique_ptr<VdbIdleWatch> m_idleWatch; // see KeepConnected
};

// Check procedure installed by the program: called on every database that
// is opened; a result of 0 refuses the database.
using VdbCheckProcedure = int (*)(VdbDatabase *);
VDB_EXPORT void VdbSetCheckProcedure(VdbCheckProcedure procedure, int enable = 1);
VDB_EXPORT VdbCheckProcedure VdbGetCheckProcedure();
// Runs a check callback on a database; 0 when the check failed.
VDB_EXPORT int VdbDatabaseCheck(VdbDatabase *database, VdbCheckProcedure check);
// Configures a database from the layer's settings and opens it; with null
// only prepares the layer. VdbUninitialize ends the layer's use.
VDB_EXPORT void VdbInitialize(VdbDatabase *database);
VDB_EXPORT void VdbUninitialize(VdbDatabase *database);
// True while CheckSchema is bringing a database up to a definition.
VDB_EXPORT bool VdbSchemaIsInConversion();
