/*
 * Runs one statement over a long id list in blocks: Bind fills a fixed number of placeholders,
 * then Step walks the rows until it returns false. A server goes through QSqlQuery, a file through
 * a SQLite statement. For a file, SetRangeColumn can also enable a BETWEEN form; when DenseStretch
 * returns a count, BindRange and StepRange take that same stretch instead.
 */
#include "VdbIdListQuery.h"
#include "VdbDatabase.h"
#include "VdbEngine_p.h"
#include "VdbSqliteStatement_p.h"

#include <QSqlError>
#include <QSqlQuery>
#include <sqlite3.h>

#include <algorithm>

VdbIdListQuery::VdbIdListQuery(VdbDatabase &db, QString sql, qsizetype chunk)
    : m_db(db), m_sql(std::move(sql)), m_chunk(std::max<qsizetype>(1, chunk))
{
}

VdbIdListQuery::~VdbIdListQuery() = default;

void VdbIdListQuery::SetRangeColumn(int column)
{
    static const QString kList = QStringLiteral("IN (%1)");
    m_rangeColumn = column;
    m_rangeSql.clear();
    m_range.reset();
    // The server keeps the list: its statement is prepared there once.
    if (column < 0 || m_sql.count(kList) != 1 || !m_db.IsOpen() || m_db.Engine()->IsServer())
        return;
    m_rangeSql = QString(m_sql).replace(kList, QStringLiteral("BETWEEN ? AND ?"));
}

qsizetype VdbIdListQuery::DenseStretch(const QList<long> &ids, qsizetype from) const
{
    if (m_rangeSql.isEmpty())
        return 0;
    const qsizetype count = std::min(kRangeLength, ids.size() - from);
    if (count < kRangeMin)
        return 0;
    const auto first = ids.cbegin() + from;
    const auto last = first + count;
    // StepRange's binary search relies on this order; duplicates are allowed.
    if (!std::is_sorted(first, last))
        return 0;
    // In long arithmetic the span cannot overflow for ids of either sign.
    const qint64 span = qint64(*(last - 1)) - qint64(*first) + 1;
    return span <= kRangeSpan * count ? count : 0;
}

void VdbIdListQuery::BindRange(const QList<long> &ids, qsizetype from, qsizetype count, const VdbValues &after)
{
    if (!m_range)
        m_range = std::make_unique<VdbSqliteStatement>(m_db, m_rangeSql, true);
    // The two bounds take the first parameters, so the id list must precede the other placeholders
    // in the SQL.
    m_range->BindInt(1, ids.at(from));
    m_range->BindInt(2, ids.at(from + count - 1));
    int at = 3;
    for (const QVariant &value : after)
        m_range->Bind(at++, value);
}

bool VdbIdListQuery::StepRange(const QList<long> &ids, qsizetype from, qsizetype count)
{
    const auto first = ids.cbegin() + from;
    const auto last = first + count;
    sqlite3_stmt *statement = m_range->Handle();
    // For ids 3, 4 and 7 the range also yields rows 5 and 6, which are skipped here.
    while (m_range->Step()) {
        // Only integers can equal an id of the list as the list compares
        // them: a range also takes 2.5 or a text between two ids.
        if (sqlite3_column_type(statement, m_rangeColumn) == SQLITE_INTEGER
            && std::binary_search(first, last, long(sqlite3_column_int64(statement, m_rangeColumn))))
            return true;
    }
    return false;
}

sqlite3_stmt *VdbIdListQuery::RangeStatement() const
{
    // Valid only after BindRange has created the statement.
    return m_range->Handle();
}

sqlite3_stmt *VdbIdListQuery::FileStatement() const
{
    return m_statement->Handle();
}

void VdbIdListQuery::Reset()
{
    // Prepared statements are kept, so the next Bind reuses them.
    if (m_statement)
        m_statement->Reset();
    if (m_range)
        m_range->Reset();
    if (m_query)
        m_query->finish();
    m_executed = false;
}

void VdbIdListQuery::Fail()
{
    if (m_query) {
        // Copied before Reset finishes the query it comes from.
        const QString error = m_query->lastError().text();
        Reset();
        m_db.ThrowError(m_sql, error);
    }
    if (m_statement)
        m_statement->Fail();
    m_db.ThrowError(m_sql, QString());
}

void VdbIdListQuery::Prepare()
{
    if (!m_db.IsOpen())
        Fail();
    QString marks;
    marks.reserve(m_chunk * 2);
    // The number of marks never varies, so one prepared statement serves every block.
    for (qsizetype i = 0; i < m_chunk; ++i) {
        if (i)
            marks += u',';
        marks += u'?';
    }
    if (m_db.Engine()->IsServer())
        m_query = std::make_unique<QSqlQuery>(m_db.Prepare(m_sql.arg(marks)));
    else
        m_statement = std::make_unique<VdbSqliteStatement>(m_db, m_sql.arg(marks), true);
}

void VdbIdListQuery::Bind(const QList<long> &ids, qsizetype from, const VdbValues &after)
{
    if (!m_statement && !m_query)
        Prepare();
    // A short last block repeats its last id, which changes nothing in an IN list: with a chunk of
    // 4, six ids and from 4, the indexes bound are 4, 5, 5, 5. The start must lie inside the list.
    const qsizetype end = std::min(from + m_chunk, ids.size());
    if (m_query) {
        int at = 0;
        for (qsizetype i = 0; i < m_chunk; ++i)
            m_query->bindValue(at++, qlonglong(ids.at(std::min(from + i, end - 1))));
        for (const QVariant &value : after)
            m_query->bindValue(at++, vdb_p::storageValue(value));
        // Binding does not run the query; the next Step does.
        m_executed = false;
        return;
    }
    // SQLite numbers parameters from 1, QSqlQuery from 0.
    int at = 1;
    for (qsizetype i = 0; i < m_chunk; ++i)
        m_statement->BindInt(at++, ids.at(std::min(from + i, end - 1)));
    for (const QVariant &value : after)
        m_statement->Bind(at++, value);
}

bool VdbIdListQuery::Step()
{
    if (m_query) {
        if (!m_executed) {
            if (!m_query->exec())
                Fail();
            m_executed = true;
        }
        if (m_query->next())
            return true;
        Reset();
        return false;
    }
    // At the end the statement is reset at once: left at its end it would
    // keep the read open.
    return m_statement->Step();
}
