#pragma once
#include "lumolink_export.h"
#include <QSet>
#include <QString>
#include <QVariantList>

#include <functional>
#include <memory>

class VdbDatabase;
class VdbQueryRow;
class VdbRowQuery;

// Reads the rows of one archive of a tree table in tree order, depth first
// (a row, then its children; siblings by insertion order, then id), as the
// module's tree recordsets order them, reading only the columns asked for.
//
// The first rows come one by one through the archive's tree index, so that
// the first of them reach the caller at once; once some have been kept, the
// rest of a large archive is read in one pass in the engine's order (far
// cheaper than a look-up per row) and handed on in tree order when the pass
// is over. So every row is tested as it is read (in any order), and the
// rows kept are visited in tree order.
//
// Rows whose parent is not in the archive (or is the row itself) are top
// level, as in the recordsets; they, and rows caught in a parent loop, come
// after the rest.
class LUMOLINK_EXPORT CFindTreeWalk {
public:
    struct Table {
        QString name;
        QString id = QStringLiteral("Id");
        QString parent = QStringLiteral("IdParent");
        QString order = QStringLiteral("InsOrder");
        QString archive = QStringLiteral("IdArchivio");
    };
    // Whether to keep the current row (its columns as asked for, in order).
    // Every row of the archive comes through it: it reads the row's values
    // where the engine holds them, and only those it needs.
    using Test = std::function<bool(const VdbQueryRow &row)>;
    // A kept row, in tree order: its columns and whether it has children.
    using Visit = std::function<void(const QVariantList &values, bool hasChildren)>;

    // `columns` is a fixed select list of the program.
    CFindTreeWalk(VdbDatabase &database, Table table, QString columns);

    // Rows read through the index before the rest is read in one pass, once
    // at least one of them has been kept.
    void SetStreamRows(int rows) { m_streamRows = rows; }

    // Every row of the archive, or with topOnly the top-level rows only.
    void Walk(long idArchivio, bool topOnly, const Test &test, const Visit &visit);

private:
    struct Cursor;
    struct Step {
        const Test &test;
        const Visit &visit;
        long idArchivio;
        bool topOnly;
    };
    QString Select(const QString &where) const;
    // The ids of the archive's rows that have children.
    void ReadParents(long idArchivio);
    void VisitLevel(Cursor &a, Cursor *b, const Step &step);
    void VisitRow(Cursor &c, const Step &step);
    void VisitChildren(qint64 id, const Step &step);
    void VisitLeftOver(const Step &step);
    void ReadInBulk(const Step &step);
    // The archive's rows by id, run: the caller's columns, then id, order
    // and parent.
    std::unique_ptr<VdbRowQuery> BulkQuery(long idArchivio) const;
    // The first and last ids of an archive's rows (null: of rows of no
    // archive); false when it has none.
    bool IdBounds(const QVariant &idArchivio, qint64 &first, qint64 &last) const;
    // Whether rows of another archive (or of none) lie between these ids;
    // true too when the archives are too many to tell.
    bool OthersWithin(long idArchivio, qint64 first, qint64 last) const;

    VdbDatabase &m_db;
    Table m_table;
    QString m_columns;
    int m_columnCount = 0;
    int m_streamRows = 2048;
    QSet<qint64> m_parents;
    QSet<qint64> m_visited; // rows read so far, in tree order
    qint64 m_kept = 0;      // rows kept so far
    bool m_bulk = false;    // the rest is read in one pass
};
