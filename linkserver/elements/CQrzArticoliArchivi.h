#pragma once
#include "lumolink_export.h"
#include "VdbIdListQuery.h"

#include <QList>

class VdbDatabase;

// Finds which price list of a data bank holds each of a set of articles:
// the one reading of the article table that the recalculation and the
// assign-data pages share. The ids are bound, a chunk at a time, through a
// statement prepared once per object: keep the object for repeated look-ups
// in the same bank.
class LUMOLINK_EXPORT CQrzArticoliArchivi {
public:
    struct Riga {
        long id = 0;         // article id
        long idArchivio = 0; // the price list that holds it
    };

    explicit CQrzArticoliArchivi(VdbDatabase &db);

    // The rows of the article table whose id is one of `ids`, ordered by
    // archive and, within one, by id. Ids that name no row are left out. Throws VException when a statement
    // fails. Without `aParte`, no second connection reads parts of many ids:
    // for callers whose other processor is busy already.
    QList<Riga> Trova(const QList<long> &ids, bool aParte = true);

private:
    // Ids read as one part; from this many at once, a second connection
    // reads parts too (below, opening it costs more than it saves).
    static constexpr qsizetype kParte = 4096;
    static constexpr qsizetype kAParteMinimo = 4 * kParte;

    static void Leggi(VdbIdListQuery &query, const QList<long> &sorted, qsizetype parte, QList<Riga> &rows);

    VdbDatabase &m_db;
    VdbIdListQuery m_query;
};
