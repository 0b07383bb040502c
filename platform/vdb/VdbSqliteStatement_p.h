#pragma once
#include <QString>
#include <QStringList>
#include <QVariant>

class VdbDatabase;
struct sqlite3_stmt;

// A statement of the layer's dialect run straight on the file engine's own
// connection, for readers of many rows: no driver between, no cached copy of
// each value. Values come back as the Qt driver gives them (integers as
// qint64, reals as double, texts as QString, blobs as QByteArray, null as
// an invalid QVariant). Failures throw VdbException with the engine's text.
// The statement is given back when the object goes, which must be before
// its database closes.
class VdbSqliteStatement {
public:
    // Prepares sql on the database's file connection; `persistent` for a
    // statement run many times.
    VdbSqliteStatement(const VdbDatabase &db, const QString &sql, bool persistent = false);
    ~VdbSqliteStatement();
    VdbSqliteStatement(const VdbSqliteStatement &) = delete;
    VdbSqliteStatement &operator=(const VdbSqliteStatement &) = delete;

    // Binds a value (as the layer stores it) to placeholder `at`, from 1.
    void Bind(int at, const QVariant &value);
    void BindInt(int at, qint64 value);
    // The next row; false at the end, when the statement is reset, so that
    // it does not keep the read open.
    bool Step();
    void Reset();

    int ColumnCount() const;
    QString ColumnName(int column) const;
    bool IsNull(int column) const;
    // A column's value, as the driver would give it; invalid for null.
    QVariant Value(int column) const;
    sqlite3_stmt *Handle() const { return m_statement; }

    // Throws the engine's last error for this statement, after a reset.
    [[noreturn]] void Fail();

private:
    const VdbDatabase &m_db;
    QString m_sql;
    sqlite3_stmt *m_statement = nullptr;
};
