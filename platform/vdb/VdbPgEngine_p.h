#pragma once
#include "VdbEngine_p.h"
#include "VdbPgDialect_p.h"

#include <QHash>

// The database server, through Qt's PostgreSQL driver. Texts are of the
// case-insensitive type citext (the server's form of the layer's VNOCASE),
// unique indexes compare NULLs as equal (NULLS NOT DISTINCT), an automatic
// key is a sequence that a trigger keeps above every id written by hand,
// cascades are statement triggers, and the schema check holds an advisory
// lock so that two connections never upgrade one database at once.
class VdbPgEngine : public VdbEngine {
public:
    bool IsServer() const override { return true; }
    QString DriverName() const override { return QStringLiteral("QPSQL"); }

    void Configure(QSqlDatabase &db, const VdbConnectionString &connection, bool readOnly, bool create,
                   const QString &password) override;
    void Setup(VdbDatabase &db, bool readOnly) override;
    int Socket(const QSqlDatabase &db) const override;
    int ServerTimeout() const override { return m_timeout; }
    bool Answers(int ms) const override;
    QString ServerKey() const override;
    QString FilePath(const VdbConnectionString &) const override { return {}; }
    QString User(const VdbDatabase &db) override;
    QList<VdbRoleMembership> RoleMemberships(const VdbDatabase &db, const QString &login) override;
    QStringList Roles(const VdbDatabase &db, bool logins) override;

    QSqlQuery Prepare(const QSqlDatabase &db, const QString &sql, QString &engineError) override;
    void ForgetLastInsert() override { m_lastIdKnown = false; }
    bool Run(QSqlQuery &query, const QString &sql, const VdbValues &values, QString &engineError) override;
    QString BeginSql() const override { return QStringLiteral("BEGIN"); }
    QString ErrorText(const QSqlError &error) const override;
    qint64 LastInsertId(const VdbDatabase &db) override;
    QList<int> ColumnTypes(const VdbDatabase &db, const QString &sql) override;
    QString RowKeyColumn() const override { return QStringLiteral("ctid"); }
    QString ReturningRowKey() const override { return QStringLiteral(" RETURNING ctid"); }
    QVariant LastRowKey(const VdbDatabase &) override { return {}; }

    bool TableExists(const VdbDatabase &db, const QString &table) override;
    QStringList TableColumns(const VdbDatabase &db, const QString &table) override;
    bool ObjectExists(const VdbDatabase &db, ObjectKind kind, const QString &name) override;
    VdbCatalog LoadCatalog(const VdbDatabase &db) override;
    QString CatalogKey(const QString &name) const override { return VdbPgDialect::ObjectName(name); }

    QString Quote(const char *name) const override;
    QString ColumnSql(const VdbFieldDef &field, bool primaryKey) const override;
    QStringList AutoKeySql(const VdbTableDef &table, const VdbFieldDef &field) const override;
    bool BuildsIndex(const VdbIndexDef &index) const override;
    QString IndexName(const VdbTableDef &table, const VdbIndexDef &index) const override;
    QStringList IndexSql(const VdbTableDef &table, const VdbIndexDef &index) const override;
    QString CascadeName(const VdbTableDef &table, const VdbFieldDef &field) const override;
    QStringList CascadeSql(const VdbTableDef &table, const VdbFieldDef &field) const override;
    QStringList ProcedureNames(const VdbProcedureDef &procedure) const override;
    QStringList ProcedureSql(const VdbProcedureDef &procedure) const override;
    void LockSchema(VdbDatabase &db) override;
    bool LacksRights(const VdbDatabase &db) override;
    QString OtherTablesOwner(const VdbDatabase &db) override;

    // A value as a literal of the server's SQL (texts in E'' form, so that
    // neither quotes nor backslashes can end them).
    static QString Literal(const QVariant &value);

private:
    const VdbPgDialect::Statement &Translated(const QString &sql);
    void CreateDatabase(const VdbConnectionString &connection, const QString &password);

    QHash<QString, VdbPgDialect::Statement> m_cache;
    QString m_user;
    int m_timeout = 30; // seconds: the settings' ServerTimeout
    // Where the server is, for Answers: libpq's keywords and values.
    QList<QByteArray> m_probeKeys, m_probeValues;
    // The id an INSERT of Run gave back, until the next statement.
    qint64 m_lastId = 0;
    bool m_lastIdKnown = false;
};
