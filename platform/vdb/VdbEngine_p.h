#pragma once
#include "vdb_export.h"
// What differs between the storage engines behind VdbDatabase: the embedded
// file engine (SQLite) and the database server (PostgreSQL). Callers write
// one dialect (fixed in the design: [bracket] names, SELECT TOP n, UCase);
// each engine turns it into its own SQL and builds the schema its own way.
#include "VdbCatalog_p.h"
#include "VdbRoleMembership.h"
#include "VdbStorage_p.h"
#include "VdbValues.h"

#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <chrono>
#include <functional>
#include <memory>

class VdbConnectionString;
class VdbDatabase;
struct VdbFieldDef;
struct VdbIndexDef;
struct VdbTableDef;
struct VdbProcedureDef;

class VdbEngine {
public:
    virtual ~VdbEngine();

    // The engine for a connection's provider; throws VdbException for a
    // provider the layer does not know.
    static std::unique_ptr<VdbEngine> ForConnection(const VdbConnectionString &connection);

    virtual bool IsServer() const = 0;
    virtual QString DriverName() const = 0;

    // --- connection ---
    // Sets the parameters of a connection not yet open. `create` makes the
    // database (an existing one is an error); otherwise a missing database
    // is one. `password` is the login's secret for a server, else unused.
    virtual void Configure(QSqlDatabase &db, const VdbConnectionString &connection, bool readOnly, bool create,
                           const QString &password) = 0;
    // Set-up of the connection once open: functions, session settings and,
    // unless read-only, the layer's bookkeeping tables.
    virtual void Setup(VdbDatabase &db, bool readOnly) = 0;
    // Whether a connection asked for reading and writing was given reading
    // only (a file that its user may not write).
    virtual bool OpenedReadOnly(const QSqlDatabase &) const { return false; }
    // The socket of an open connection to a server, for the watch that
    // bounds the wait for its answers (VdbServerWatch); -1 for a file.
    virtual int Socket(const QSqlDatabase &) const { return -1; }
    // Seconds a server may take to answer, as the settings gave them when
    // the connection was configured; 0 for a file.
    virtual int ServerTimeout() const { return 0; }
    // Whether the server answers a new connection within `ms` (any answer,
    // a refusal too); true for a file.
    virtual bool Answers(int ms) const
    {
        Q_UNUSED(ms);
        return true;
    }
    // A server that has just failed to answer (a statement past the bound,
    // or a new connection that timed out): for the bound from now, a new
    // connection to it, by any connection of the process, is made only once
    // the server answers a short probe (Answers), so that the statements of
    // a command, or the database opened again after a start that waited
    // for it, do not wait for a frozen server again each. `reason` is why
    // it failed.
    void MarkUnanswered(const QString &reason) const;
    // Whether the server failed to answer within the last bound; its reason.
    bool RecentlyUnanswered(QString *reason) const;
    // The server a connection goes to (empty for a file), as the record of
    // servers that did not answer knows it.
    virtual QString ServerKey() const { return {}; }
    // The database file; empty for an in-memory or server database.
    virtual QString FilePath(const VdbConnectionString &connection) const = 0;
    // Whether the file at the connection's path is no longer the file it
    // opened: another file is there (another device or inode). Without
    // `now` an answer of the last moments may stand; a replacement, once
    // seen, is kept. Never for a server.
    virtual bool FileReplaced(bool now)
    {
        Q_UNUSED(now);
        return false;
    }
    // Every commit copied into the file at once and the log emptied (see
    // VdbDatabase::SetEmptyLogAtCommit); file engines only.
    virtual void SetEmptyLogAtCommit(bool) {}
    // Whether a prepared statement may change the database.
    virtual bool Writes(const QSqlQuery &) const { return true; }
    // Whether a statement of the connection runs outside a transaction
    // (its change is committed at once).
    virtual bool InAutocommit(const QSqlQuery &) { return true; }
    // Before the connection to a replaced file closes: nothing of it may
    // reach the files now at its path (no copy of its log into the file,
    // no log removed).
    virtual void Abandon(VdbDatabase &) {}
    virtual QString User(const VdbDatabase &db) = 0;
    virtual QList<VdbRoleMembership> RoleMemberships(const VdbDatabase &db, const QString &login) = 0;
    // The logins (or the group roles) of the server, by name.
    virtual QStringList Roles(const VdbDatabase &db, bool logins) = 0;

    // --- statements ---
    // A statement of the layer's dialect prepared on the engine, with its
    // "?" placeholders in the engine's form, ready for bound values.
    virtual QSqlQuery Prepare(const QSqlDatabase &db, const QString &sql, QString &engineError) = 0;
    // Runs a statement once with its values; false with the engine's text
    // on failure. The query is left on its first row.
    virtual bool Run(QSqlQuery &query, const QString &sql, const VdbValues &values, QString &engineError) = 0;
    virtual QString BeginSql() const = 0;
    // Commits the outermost transaction of a database on a worker thread
    // while `answer` is called on this one every few milliseconds (a large
    // commit then keeps no window waiting). False when the engine cannot
    // (the caller commits as usual); a failed commit throws VdbException and
    // leaves the transaction open, as VdbDatabase::CommitTrans does.
    virtual bool CommitAside(VdbDatabase &, const std::function<void()> &) { return false; }
    // The outermost transaction has ended (committed or rolled back).
    virtual void TransactionEnded(VdbDatabase &) {}
    // The engine's text of an error, as a person reads it.
    virtual QString ErrorText(const QSqlError &error) const { return error.text(); }
    virtual qint64 LastInsertId(const VdbDatabase &db) = 0;
    // A statement ran that the engine did not see (a prepared one).
    virtual void ForgetLastInsert() {}
    // The engine's own column that locates a row of any table for a
    // single-table edit, and the clause that gives it back after a change
    // (empty when the engine has another way: LastRowKey).
    virtual QString RowKeyColumn() const = 0;
    virtual QString ReturningRowKey() const = 0;
    virtual QVariant LastRowKey(const VdbDatabase &db) = 0;

    // Data types (VdbDataType codes) of the result columns of a statement
    // (see VdbDatabase::GetColumnTypes).
    virtual QList<int> ColumnTypes(const VdbDatabase &db, const QString &sql) = 0;

    // --- catalogue ---
    virtual bool TableExists(const VdbDatabase &db, const QString &table) = 0;
    virtual QStringList TableColumns(const VdbDatabase &db, const QString &table) = 0;
    enum ObjectKind { objectIndex, objectTrigger };
    virtual bool ObjectExists(const VdbDatabase &db, ObjectKind kind, const QString &name) = 0;
    // Every table with its columns, every index and trigger, in a few statements.
    virtual VdbCatalog LoadCatalog(const VdbDatabase &db) = 0;
    // The catalogue's key of a name of the program.
    virtual QString CatalogKey(const QString &name) const = 0;

    // --- schema ---
    // Schema statements are in the engine's own SQL.
    virtual QString Quote(const char *name) const = 0;
    virtual QString ColumnSql(const VdbFieldDef &field, bool primaryKey) const = 0;
    virtual QString CreateTableSql(const VdbTableDef &table) const;
    QString AddColumnSql(const VdbTableDef &table, const VdbFieldDef &field) const;
    // Statements that complete a new automatic key column (none by default).
    virtual QStringList AutoKeySql(const VdbTableDef &table, const VdbFieldDef &field) const;
    // Whether the engine builds this index; its name in the engine; the
    // statements that build it.
    virtual bool BuildsIndex(const VdbIndexDef &index) const = 0;
    virtual QString IndexName(const VdbTableDef &table, const VdbIndexDef &index) const = 0;
    virtual QStringList IndexSql(const VdbTableDef &table, const VdbIndexDef &index) const = 0;
    // The trigger that deletes the rows referring to a deleted row.
    virtual QString CascadeName(const VdbTableDef &table, const VdbFieldDef &field) const;
    virtual QStringList CascadeSql(const VdbTableDef &table, const VdbFieldDef &field) const = 0;
    // The triggers of a procedure definition this engine builds (empty
    // when the definition is for another engine), and their names.
    virtual QStringList ProcedureNames(const VdbProcedureDef &procedure) const = 0;
    virtual QStringList ProcedureSql(const VdbProcedureDef &procedure) const = 0;
    // Keeps another connection from changing the schema until the
    // transaction ends (the file engine's write lock does it by itself).
    virtual void LockSchema(VdbDatabase &db);
    // A copy of the database before an upgrade (file engines only).
    virtual bool CanBackup() const { return false; }
    // The login may not read the layer's own tables (a server's rights).
    virtual bool LacksRights(const VdbDatabase &) { return false; }
    // Who owns a table of the database that the login may not change
    // (a server's tables of another role); empty when it may change them all.
    virtual QString OtherTablesOwner(const VdbDatabase &) { return {}; }
    virtual void Backup(const QString &sourcePath, const QString &targetPath);

};
