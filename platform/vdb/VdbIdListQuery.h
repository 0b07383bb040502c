#pragma once
#include "vdb_export.h"
#include "VdbQueryRow.h"
#include "VdbValues.h"

#include <QByteArrayView>
#include <QByteArray>
#include <QList>
#include <QString>
#include <memory>
#include <vector>

class QSqlQuery;
class VdbDatabase;
class VdbSqliteStatement;
struct sqlite3_stmt;

// One statement run over a list of ids of any length: its "IN (%1)" gets
// a fixed number of bound placeholders, so the ids are never pasted into
// the text, a list longer than the engine's limit of bound values goes in
// chunks, and the statement is prepared once for all of them. A short last
// chunk repeats its last id (an IN list is a set).
//
//     VdbIdListQuery q(db, "SELECT [Id] FROM [T] WHERE [Id] IN (%1) AND [A]=?");
//     q.Run(ids, {archive}, [](const VdbIdListQuery::Row &row) { ... row.Int(0) ... });
//
// The placeholders of %1 must come before any other "?" of the statement;
// the values of those follow the ids of each chunk. On the file engine rows
// are read straight from it, without the copies of the general query
// classes: this is the road for look-ups of many thousands of keys; on a
// server the statement is prepared there once. The statement is given back
// when the object goes, which must be before its database closes.
class VDB_EXPORT VdbIdListQuery {
public:
    static constexpr qsizetype kDefaultChunk = 100;

    // One row of the result, valid inside the row callback.
    using Row = VdbQueryRow;

    VdbIdListQuery(VdbDatabase &db, QString sql, qsizetype chunk = kDefaultChunk);
    ~VdbIdListQuery();
    VdbIdListQuery(const VdbIdListQuery &) = delete;
    VdbIdListQuery &operator=(const VdbIdListQuery &) = delete;

    // Calls row(Row) for every row of every chunk, chunk after chunk.
    // Throws VdbException when the statement fails.
    template<typename RowFn>
    void Run(const QList<long> &ids, const VdbValues &after, RowFn &&row)
    {
        for (qsizetype from = 0; from < ids.size(); from += m_chunk) {
            Bind(ids, from, after);
            try {
                while (Step())
                    row(m_query ? Row(m_query.get()) : Row(FileStatement()));
            } catch (...) {
                Reset();
                throw;
            }
        }
    }

    qsizetype Chunk() const { return m_chunk; }

private:
    void Prepare();
    void Bind(const QList<long> &ids, qsizetype from, const VdbValues &after);
    // The next row; false at the end, when the statement is reset.
    bool Step();
    void Reset();
    [[noreturn]] void Fail();
    sqlite3_stmt *FileStatement() const;

    VdbDatabase &m_db;
    QString m_sql;
    qsizetype m_chunk;
    std::unique_ptr<VdbSqliteStatement> m_statement; // on the file engine
    std::unique_ptr<QSqlQuery> m_query;              // on a server
    bool m_executed = false;
};
