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

sqlite3_stmt *VdbIdListQuery::FileStatement() const
{
    return m_statement->Handle();
}

void VdbIdListQuery::Reset()
{
    if (m_statement)
        m_statement->Reset();
    if (m_query)
        m_query->finish();
    m_executed = false;
}

void VdbIdListQuery::Fail()
{
    if (m_query) {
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
    const qsizetype end = std::min(from + m_chunk, ids.size());
    if (m_query) {
        int at = 0;
        for (qsizetype i = 0; i < m_chunk; ++i)
            m_query->bindValue(at++, qlonglong(ids.at(std::min(from + i, end - 1))));
        for (const QVariant &value : after)
            m_query->bindValue(at++, vdb_p::storageValue(value));
        m_executed = false;
        return;
    }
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
