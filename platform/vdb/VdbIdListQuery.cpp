#include "VdbIdListQuery.h"
#include "VdbDatabase.h"

#include <algorithm>

VdbIdListQuery::VdbIdListQuery(VdbDatabase &db, QString sql, qsizetype chunk)
    : m_db(db), m_sql(std::move(sql)), m_chunk(std::max<qsizetype>(1, chunk))
{
}

QSqlQuery &VdbIdListQuery::Exec(const QList<long> &ids, qsizetype from, const VdbValues &after)
{
    if (!m_prepared) {
        QString marks;
        marks.reserve(m_chunk * 2);
        for (qsizetype i = 0; i < m_chunk; ++i) {
            if (i)
                marks += u',';
            marks += u'?';
        }
        m_query = m_db.Prepare(m_sql.arg(marks));
        m_prepared = true;
    }
    VdbValues values;
    values.reserve(m_chunk + after.size());
    const qsizetype end = std::min(from + m_chunk, ids.size());
    for (qsizetype i = from; i < end; ++i)
        values.append(qlonglong(ids.at(i)));
    while (values.size() < m_chunk)
        values.append(qlonglong(ids.at(end - 1)));
    values.append(after);
    VdbDatabase::Bind(m_query, values);
    m_db.Exec(m_query, m_sql);
    return m_query;
}
