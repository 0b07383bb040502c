#pragma once
#include "vdb_export.h"
#include "VdbValues.h"

#include <QList>
#include <QSqlQuery>
#include <QString>

class VdbDatabase;

// One statement run over a list of ids of any length: its "IN (%1)" gets
// a fixed number of bound placeholders, so the ids are never pasted into
// the text, a list longer than the engine's limit of bound values goes in
// chunks, and the statement is prepared once for all of them. A short last
// chunk repeats its last id (an IN list is a set).
//
//     VdbIdListQuery q(db, "SELECT [Id] FROM [T] WHERE [Id] IN (%1) AND [A]=?");
//     q.Run(ids, {archive}, [](QSqlQuery &row) { ... });
//
// The placeholders of %1 must come before any other "?" of the statement;
// the values of those follow the ids of each chunk.
class VDB_EXPORT VdbIdListQuery {
public:
    static constexpr qsizetype kDefaultChunk = 100;

    VdbIdListQuery(VdbDatabase &db, QString sql, qsizetype chunk = kDefaultChunk);

    // Calls row(query) for every row of every chunk, chunk after chunk.
    // Throws VdbException when the statement fails.
    template<typename RowFn>
    void Run(const QList<long> &ids, const VdbValues &after, RowFn &&row)
    {
        for (qsizetype from = 0; from < ids.size(); from += m_chunk) {
            QSqlQuery &q = Exec(ids, from, after);
            while (q.next())
                row(q);
            q.finish();
        }
    }

    qsizetype Chunk() const { return m_chunk; }

private:
    QSqlQuery &Exec(const QList<long> &ids, qsizetype from, const VdbValues &after);

    VdbDatabase &m_db;
    QString m_sql;
    qsizetype m_chunk;
    QSqlQuery m_query;
    bool m_prepared = false;
};
