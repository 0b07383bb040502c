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

    // For a statement on an integer key whose value is result column
    // `column`: on the file engine, a stretch of sorted ids that fills most
    // of its range is read by stepping once over the range (the statement
    // with "BETWEEN ? AND ?" in place of "IN (%1)") instead of a seek per
    // id, and the rows of ids not asked for are left out. A seek costs
    // several steps, so where half the keys of a range are asked for (a
    // recalculation names half the articles of a price list) the range is
    // cheaper. Each row of such a stretch comes once, however often the
    // stretch names its id.
    void SetRangeColumn(int column);

    // Calls row(Row) for every row of every chunk, chunk after chunk.
    // Throws VdbException when the statement fails.
    template<typename RowFn>
    void Run(const QList<long> &ids, const VdbValues &after, RowFn &&row)
    {
        for (qsizetype from = 0; from < ids.size();) {
            if (const qsizetype dense = DenseStretch(ids, from)) {
                BindRange(ids, from, dense, after);
                try {
                    while (StepRange(ids, from, dense))
                        row(Row(RangeStatement()));
                } catch (...) {
                    Reset();
                    throw;
                }
                from += dense;
                continue;
            }
            Bind(ids, from, after);
            try {
                while (Step())
                    row(m_query ? Row(m_query.get()) : Row(FileStatement()));
            } catch (...) {
                Reset();
                throw;
            }
            from += m_chunk;
        }
    }

    qsizetype Chunk() const { return m_chunk; }

private:
    // Ids read together by a range: a stretch this long at most and this
    // short at least, whose range is at most kRangeSpan times its length.
    static constexpr qsizetype kRangeLength = 512;
    static constexpr qsizetype kRangeMin = 32;
    static constexpr qsizetype kRangeSpan = 4;

    void Prepare();
    // The length of the stretch of ids from `from` that is read by a range;
    // 0 when it goes by chunks.
    qsizetype DenseStretch(const QList<long> &ids, qsizetype from) const;
    void BindRange(const QList<long> &ids, qsizetype from, qsizetype count, const VdbValues &after);
    // The next row of the range whose id the stretch names.
    bool StepRange(const QList<long> &ids, qsizetype from, qsizetype count);
    sqlite3_stmt *RangeStatement() const;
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
    int m_rangeColumn = -1;
    QString m_rangeSql;                              // empty: no ranges
    std::unique_ptr<VdbSqliteStatement> m_range;
    bool m_executed = false;
};
