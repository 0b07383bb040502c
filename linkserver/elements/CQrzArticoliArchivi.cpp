#include "CQrzArticoliArchivi.h"

#include "VdbDatabase.h"
#include "VdbSideConnection.h"
#include "VdbSideReader.h"

#include <algorithm>
#include <optional>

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

struct CQrzArticoliArchivi::Condivisa {
    QList<long> ids;    // as asked for
    QList<long> sorted; // in order of id, neighbouring keys are read from the same pages
    qsizetype parte = kParte;
    QList<Riga> altre; // read on the second connection
    std::optional<VdbSideReader> reader;
};

CQrzArticoliArchivi::~CQrzArticoliArchivi() = default;

std::unique_ptr<CQrzArticoliArchivi::Condivisa> CQrzArticoliArchivi::Condividi(VdbDatabase &db, const QList<long> &ids,
                                                                               VdbSideConnection *ahead)
{
    auto shared = std::make_unique<Condivisa>();
    Condivisa &c = *shared;
    c.ids = ids;
    c.sorted = ids;
    std::sort(c.sorted.begin(), c.sorted.end());
    // The connection opened ahead serves the look-ups that would otherwise
    // take none: many ids gain as much from one made for them.
    const bool avanti = ahead && c.sorted.size() < kAParteMinimo;
    c.parte = avanti ? qBound(kParteMinima, (c.sorted.size() + 7) / 8, kParte) : kParte;
    const qsizetype parti = (c.sorted.size() + c.parte - 1) / c.parte;
    // Many ids: a second connection reads parts too, meanwhile.
    const auto leggiAParte = [&c](VdbDatabase &own, VdbSideReader &reader) {
        VdbIdListQuery query(own, statement(own));
        query.SetRangeColumn(0);
        for (qsizetype p; (p = reader.NextFromBack()) >= 0;)
            Leggi(query, c.sorted, p, c.parte, c.altre);
    };
    if (avanti)
        c.reader.emplace(db, parti, *ahead, leggiAParte);
    else
        c.reader.emplace(db, parti, c.sorted.size() >= kAParteMinimo, leggiAParte);
    return shared;
}

void CQrzArticoliArchivi::Inizia(const QList<long> &ids, VdbSideConnection &ahead)
{
    m_iniziata = Condividi(m_db, ids, &ahead);
}

void CQrzArticoliArchivi::Lascia()
{
    m_iniziata.reset();
}

QList<CQrzArticoliArchivi::Riga> CQrzArticoliArchivi::Trova(const QList<long> &ids, VdbSideConnection *ahead)
{
    std::unique_ptr<Condivisa> shared = std::move(m_iniziata);
    if (!shared || shared->ids != ids)
        shared = Condividi(m_db, ids, ahead);
    Condivisa &c = *shared;
    QList<Riga> rows;
    rows.reserve(ids.size());
    for (qsizetype p; (p = c.reader->Next()) >= 0;)
        Leggi(m_query, c.sorted, p, c.parte, rows);
    c.reader->Wait();
    rows.append(c.altre);
    std::sort(rows.begin(), rows.end(), [](const Riga &a, const Riga &b) {
        return a.idArchivio != b.idArchivio ? a.idArchivio < b.idArchivio : a.id < b.id;
    });
    return rows;
}

void CQrzArticoliArchivi::Leggi(VdbIdListQuery &query, const QList<long> &sorted, qsizetype parte, qsizetype size,
                                QList<Riga> &rows)
{
    const qsizetype from = parte * size;
    query.Run(sorted.mid(from, qMin(size, sorted.size() - from)), {},
              [&rows](const VdbIdListQuery::Row &row) { rows.append({long(row.Int(0)), long(row.Int(1))}); });
}
