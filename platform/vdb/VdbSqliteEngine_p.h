#pragma once
#include "VdbEngine_p.h"

#include <QByteArray>
#include <QElapsedTimer>
#include <atomic>
#include <thread>

struct sqlite3;

// The embedded file engine: one database file (or ":memory:") per
// connection, the layer's functions and collation registered on every
// connection, unique indexes over IFNULL expressions so that two NULLs
// count as equal, cascades and the layer's triggers as SQLite triggers.
//
// The log of a file opened for writing is copied back into the file (the
// checkpoint) by a thread with a connection of its own once a commit has
// left 1000 pages or more in it: a large transaction's commit then costs
// its own pages only, and the thread that committed goes on at once.
//
// A file replaced at its path while a connection holds it (a price list
// updated with `mv new bank.db`) keeps the old file's log and index beside
// the new file: the connection to the old file is dropped without copying
// its log anywhere or removing the logs, and nothing it holds is written.
// Opening never makes a file that is not there.
class VdbSqliteEngine : public VdbEngine {
public:
    ~VdbSqliteEngine() override;
    bool IsServer() const override { return false; }
    QString DriverName() const override { return QStringLiteral("QSQLITE"); }

    void Configure(QSqlDatabase &db, const VdbConnectionString &connection, bool readOnly, bool create,
                   const QString &password) override;
    void Setup(VdbDatabase &db, bool readOnly) override;
    QString FilePath(const VdbConnectionString &connection) const override;
    bool FileReplaced(bool now) override;
    void SetEmptyLogAtCommit(bool empty) override;
    bool Writes(const QSqlQuery &query) const override;
    bool InAutocommit(const QSqlQuery &query) override;
    void Abandon(VdbDatabase &db) override;
    QString User(const VdbDatabase &db) override;
    QList<VdbRoleMembership> RoleMemberships(const VdbDatabase &, const QString &) override { return {}; }
    // A file knows only the session's user and no groups.
    QStringList Roles(const VdbDatabase &db, bool logins) override { return logins ? QStringList{User(db)} : QStringList(); }

    QString ErrorText(const QSqlError &error) const override;
    QSqlQuery Prepare(const QSqlDatabase &db, const QString &sql, QString &engineError) override;
    bool Run(QSqlQuery &query, const QString &sql, const VdbValues &values, QString &engineError) override;
    QString BeginSql() const override { return QStringLiteral("BEGIN IMMEDIATE"); }
    bool CommitAside(VdbDatabase &db, const std::function<void()> &answer) override;
    void TransactionEnded(VdbDatabase &db) override;
    qint64 LastInsertId(const VdbDatabase &db) override;
    QList<int> ColumnTypes(const VdbDatabase &db, const QString &sql) override;
    QString RowKeyColumn() const override { return QStringLiteral("rowid"); }
    QString ReturningRowKey() const override { return {}; }
    QVariant LastRowKey(const VdbDatabase &db) override { return LastInsertId(db); }

    bool TableExists(const VdbDatabase &db, const QString &table) override;
    QStringList TableColumns(const VdbDatabase &db, const QString &table) override;
    bool ObjectExists(const VdbDatabase &db, ObjectKind kind, const QString &name) override;
    VdbCatalog LoadCatalog(const VdbDatabase &db) override;
    QString CatalogKey(const QString &name) const override { return name.toLower(); }

    QString Quote(const char *name) const override;
    QString ColumnSql(const VdbFieldDef &field, bool primaryKey) const override;
    bool BuildsIndex(const VdbIndexDef &index) const override;
    QString IndexName(const VdbTableDef &table, const VdbIndexDef &index) const override;
    QStringList IndexSql(const VdbTableDef &table, const VdbIndexDef &index) const override;
    QStringList CascadeSql(const VdbTableDef &table, const VdbFieldDef &field) const override;
    QStringList ProcedureNames(const VdbProcedureDef &procedure) const override;
    QStringList ProcedureSql(const VdbProcedureDef &procedure) const override;
    bool CanBackup() const override { return true; }
    void Backup(const QString &sourcePath, const QString &targetPath) override;

    bool OpenedReadOnly(const QSqlDatabase &db) const override;
    // Whether the file lies in a folder its user may not write, with no
    // index file of the log beside it.
    static bool ReadOnlyFolder(const QString &path);
    // The raw handle under a QtSql connection of the SQLite driver, or null.
    static sqlite3 *HandleOf(const QSqlDatabase &db);
    // Registers UCase, LCase, a Unicode-aware UPPER and LOWER and the
    // collation VNOCASE (all letters folded) on one connection.
    static void RegisterFunctions(sqlite3 *handle);
    // The layer's dialect for SQLite: "SELECT TOP n" gets a LIMIT, "DROP
    // INDEX t.i" and "ALTER TABLE t DROP CONSTRAINT i" drop the engine index
    // of that table. Brackets and UCase are understood as they are.
    static QString Translate(const QString &sql);

    // The schema under which this connection (that of `db`, inside a
    // transaction) reads the tables of `source`: "main" for the same file,
    // else that file attached for reading until the transaction ends. Empty
    // when it cannot: a database in memory, a source with changes not yet
    // committed (another connection would not see them), a failed attach.
    QString ReadingSchema(VdbDatabase &db, const VdbDatabase &source);

private:
    static int OnWalCommit(void *engine, sqlite3 *handle, const char *schema, int pages);
    // Copies the log into the file and empties it, if no reader holds it.
    static void EmptyLog(sqlite3 *handle, const char *schema);
    void StartCheckpoint();
    // Whether the file now at the path is the one the connection opened.
    bool IsOwnFile() const;

    QByteArray m_path; // the file (empty in memory)
    sqlite3 *m_handle = nullptr; // the connection, once set up for writing
    // The file the connection opened, by device and inode.
    quint64 m_device = 0;
    quint64 m_inode = 0;
    QElapsedTimer m_looked; // since the path was last looked at
    bool m_replaced = false;
    bool m_emptyLog = false; // every commit copied into the file, the log emptied
    bool m_attached = false; // a source file is attached for reading
    std::thread m_checkpoint;
    std::atomic<bool> m_checkpointing{false};
};
