#include "CQrzArticoliArchivi.h"

#include "VdbDatabase.h"
#include "VdbSideReader.h"

#include <algorithm>

namespace {

QString statement(VdbDatabase &db)
{
    // A price list of the current schema finds an article's archive in a
    // narrow index, without reading the article's row.
    const bool covering = db.IndexExists(QStringLiteral("Elenco"), QStringLiteral("ArticoloArchivio"));
    return QStringLiteral("SELECT [Id],[IdArchivio] FROM [Elenco] %1WHERE [Elenco].[Id] IN (%2)")
            .arg(covering ? QStringLiteral("INDEXED BY [Elenco_ArticoloArchivio] ") : QString(), QStringLiteral("%1"));
}

} // namespace

CQrzArticoliArchivi::CQrzArticoliArchivi(VdbDatabase &db)
    : m_db(db), m_query(db, statement(db))
{
    // A recalculation asks for half the articles of a large list at once.
    m_query.SetRangeColumn(0);
}

QList<CQrzArticoliArchivi::Riga> CQrzArticoliArchivi::Trova(const QList<long> &ids, bool aParte)
{
    // In order of id, neighbouring keys are read from the same pages. A
    // list in order already (the assign-data finder's) is read as it is,
    // without a copy.
    QList<long> sorted = ids;
    if (!std::is_sorted(ids.cbegin(), ids.cend()))
        std::sort(sorted.begin(), sorted.end());
    QList<Riga> rows;
    rows.reserve(ids.size());
    // Many ids: a second connection reads parts too, meanwhile.
    QList<Riga> altre;
    VdbSideReader reader(m_db, (sorted.size() + kParte - 1) / kParte, aParte && sorted.size() >= kAParteMinimo,
                         [&](VdbDatabase &own, VdbSideReader &parti) {
                             VdbIdListQuery query(own, statement(own));
                             query.SetRangeColumn(0);
                             for (qsizetype p; (p = parti.NextFromBack()) >= 0;)
                                 Leggi(query, sorted, p, altre);
                         });
    for (qsizetype p; (p = reader.Next()) >= 0;)
        Leggi(m_query, sorted, p, rows);
    reader.Wait();
    rows.append(altre);
    std::sort(rows.begin(), rows.end(), [](const Riga &a, const Riga &b) {
        return a.idArchivio != b.idArchivio ? a.idArchivio < b.idArchivio : a.id < b.id;
    });
    return rows;
}

void CQrzArticoliArchivi::Leggi(VdbIdListQuery &query, const QList<long> &sorted, qsizetype parte, QList<Riga> &rows)
{
    const qsizetype from = parte * kParte;
    query.Run(sorted.mid(from, qMin(kParte, sorted.size() - from)), {},
              [&rows](const VdbIdListQuery::Row &row) { rows.append({long(row.Int(0)), long(row.Int(1))}); });
}
