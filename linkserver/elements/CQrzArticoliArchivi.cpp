#include "CQrzArticoliArchivi.h"

#include <QSqlQuery>

#include <algorithm>

CQrzArticoliArchivi::CQrzArticoliArchivi(VdbDatabase &db)
    : m_query(db, QStringLiteral("SELECT [Id],[IdArchivio] FROM [Elenco] WHERE [Elenco].[Id] IN (%1) ORDER BY [Elenco].[IdArchivio]"))
{
}

QList<CQrzArticoliArchivi::Riga> CQrzArticoliArchivi::Trova(const QList<long> &ids)
{
    QList<Riga> rows;
    rows.reserve(ids.size());
    m_query.Run(ids, {}, [&rows](QSqlQuery &q) {
        rows.append({long(q.value(0).toLongLong()), long(q.value(1).toLongLong())});
    });
    // Each chunk comes ordered; the whole must be too.
    std::stable_sort(rows.begin(), rows.end(), [](const Riga &a, const Riga &b) { return a.idArchivio < b.idArchivio; });
    return rows;
}
