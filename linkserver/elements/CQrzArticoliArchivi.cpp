#include "CQrzArticoliArchivi.h"

#include <algorithm>

CQrzArticoliArchivi::CQrzArticoliArchivi(VdbDatabase &db)
    : m_query(db, QStringLiteral("SELECT [Id],[IdArchivio] FROM [Elenco] WHERE [Elenco].[Id] IN (%1) ORDER BY [Elenco].[IdArchivio]"))
{
}

QList<CQrzArticoliArchivi::Riga> CQrzArticoliArchivi::Trova(const QList<long> &ids)
{
    QList<Riga> rows;
    rows.reserve(ids.size());
    m_query.Run(ids, {}, [&rows](const VdbIdListQuery::Row &row) { rows.append({long(row.Int(0)), long(row.Int(1))}); });
    // Each chunk comes ordered; the whole must be too.
    std::stable_sort(rows.begin(), rows.end(), [](const Riga &a, const Riga &b) { return a.idArchivio < b.idArchivio; });
    return rows;
}
