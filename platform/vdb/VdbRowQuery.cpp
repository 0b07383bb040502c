/*
 * Reads the rows of a statement one at a time over one of two backends, chosen once in the
 * constructor by whether the engine is a server. From then on exactly one of m_query and
 * m_statement is set, and the other methods branch on m_query. Next answers false until Exec has
 * succeeded.
 */
#include "VdbRowQuery.h"
#include "VdbDatabase.h"
#include "VdbEngine_p.h"
#include "VdbSqliteStatement_p.h"

#include <QSqlQuery>
#include <QSqlRecord>

VdbRowQuery::VdbRowQuery(const VdbDatabase &db, const QString &sql) : m_db(db), m_sql(sql)
{
    if (!m_db.IsOpen())
        m_db.ThrowError(m_sql, QString());
    if (m_db.Engine()->IsServer()) {
        m_query = std::make_unique<QSqlQuery>(m_db.Prepare(m_sql));
        m_row = std::make_unique<VdbQueryRow>(m_query.get());
    } else {
        m_statement = std::make_unique<VdbSqliteStatement>(m_db, m_sql, true);
        m_row = std::make_unique<VdbQueryRow>(m_statement->Handle());
    }
}

VdbRowQuery::~VdbRowQuery() = default;

void VdbRowQuery::Exec(const VdbValues &values)
{
    // Cleared first, so that a bind or a run that throws leaves Next answering false.
    m_running = false;
    if (m_query) {
        VdbDatabase::Bind(*m_query, values);
        m_db.Exec(*m_query, m_sql);
    } else {
        m_statement->Reset();
        // Parameters count from 1 here: values.at(0) goes to the first "?".
        for (int i = 0; i < values.size(); ++i)
            m_statement->Bind(i + 1, values.at(i));
    }
    m_running = true;
}

bool VdbRowQuery::Next()
{
    // Past the end the file engine's statement would start over.
    if (!m_running)
        return false;
    m_running = false; // a failing step ends the rows too
    const bool row = m_query ? m_query->next() : m_statement->Step();
    // Gives up the server's result but keeps the query prepared for another Exec.
    if (!row && m_query)
        m_query->finish();
    m_running = row;
    return row;
}

int VdbRowQuery::ColumnCount() const
{
    return m_query ? int(m_query->record().count()) : m_statement->ColumnCount();
}
