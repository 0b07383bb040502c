#pragma once
#include "vdb_export.h"
#include "VdbQueryRow.h"
#include "VdbValues.h"

#include <QString>
#include <memory>

class QSqlQuery;
class VdbDatabase;
class VdbSqliteStatement;

// One statement of the layer's dialect read row by row, for readers that
// test many rows and keep few: on the file engine the rows are read straight
// from it, without a copy of each value; on a server through a query
// prepared there once. The statement can run again with other values.
//
//     VdbRowQuery q(db, "SELECT [Id],[Descrizione] FROM [T] WHERE [A]=?");
//     q.Exec({archive});
//     while (q.Next()) { ... q.Row().Int(0) ... q.Row().Bytes(1) ... }
//
// The statement is given back when the object goes, which must be before
// its database closes. Failures throw VdbException.
class VDB_EXPORT VdbRowQuery {
public:
    VdbRowQuery(const VdbDatabase &db, const QString &sql);
    ~VdbRowQuery();
    VdbRowQuery(const VdbRowQuery &) = delete;
    VdbRowQuery &operator=(const VdbRowQuery &) = delete;

    // Runs the statement with these values for its "?", from its first row.
    void Exec(const VdbValues &values = {});
    // The next row; false at the end, when the read is closed.
    bool Next();
    // The current row, valid until Next.
    const VdbQueryRow &Row() const { return *m_row; }
    // The columns of the result, once it has run (a server tells them then).
    int ColumnCount() const;

private:
    const VdbDatabase &m_db;
    QString m_sql;
    std::unique_ptr<VdbSqliteStatement> m_statement; // on the file engine
    std::unique_ptr<QSqlQuery> m_query;              // on a server
    std::unique_ptr<VdbQueryRow> m_row;
    bool m_running = false; // between Exec and the end of the rows
};
