#pragma once
#include "lumolink_export.h"
#include "VdbIdListQuery.h"

#include <QList>

#include <memory>

class VdbDatabase;
class VdbSideConnection;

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
    // fails. With a second connection to the database opened ahead, it
    // reads part of them meanwhile from fewer ids on.
    QList<Riga> Trova(const QList<long> &ids, VdbSideConnection *ahead = nullptr);
    // Begins the look-up of `ids` on the connection opened ahead, which
    // reads parts of it while the caller does something else; Trova with
    // the same ids takes the rest. One begun and not taken is let go by
    // Lascia, which must come before the connection goes.
    void Inizia(const QList<long> &ids, VdbSideConnection &ahead);
    void Lascia();
    ~CQrzArticoliArchivi();

private:
    // Ids read as one part; from this many at once, a second connection
    // reads parts too (below, opening it costs more than it saves).
    static constexpr qsizetype kParte = 4096;
    static constexpr qsizetype kAParteMinimo = 4 * kParte;
    // With a connection opened ahead, the ids go in parts of about an
    // eighth each, so that the two connections end together, but of this
    // many at least.
    static constexpr qsizetype kParteMinima = 512;

    // A look-up shared with the connection opened ahead.
    struct Condivisa;

    static void Leggi(VdbIdListQuery &query, const QList<long> &sorted, qsizetype parte, qsizetype size,
                      QList<Riga> &rows);
    static std::unique_ptr<Condivisa> Condividi(VdbDatabase &db, const QList<long> &ids, VdbSideConnection *ahead);

    VdbDatabase &m_db;
    VdbIdListQuery m_query;
    std::unique_ptr<Condivisa> m_iniziata; // begun by Inizia
};
