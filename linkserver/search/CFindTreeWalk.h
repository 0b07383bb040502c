#pragma once
#include "lumolink_export.h"
#include <QSet>
#include <QString>

#include <functional>

class QSqlQuery;
class VdbDatabase;

// Reads the rows of one archive of a tree table in tree order, depth first
// (a row, then its children; siblings by insertion order, then id), as the
// module's tree recordsets order them, but row by row as the engine returns
// them: the first rows reach the caller at once, however large the archive,
// and only the columns asked for are read.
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
    // Gets the current row (with the columns asked for, in their order) and
    // whether it has children.
    using Visit = std::function<void(const QSqlQuery &row, bool hasChildren)>;

    // `columns` is a fixed select list of the program.
    CFindTreeWalk(VdbDatabase &database, Table table, QString columns);

    // Every row of the archive, or with topOnly the top-level rows only.
    void Walk(long idArchivio, bool topOnly, const Visit &visit);

private:
    struct Cursor;
    QString Select(const QString &where) const;
    void VisitLevel(Cursor &a, Cursor *b, long idArchivio, bool topOnly, const Visit &visit);
    void VisitRow(const QSqlQuery &row, qint64 id, long idArchivio, bool topOnly, const Visit &visit);
    void VisitChildren(qint64 id, long idArchivio, const Visit &visit);
    void VisitLeftOver(long idArchivio, bool topOnly, const Visit &visit);

    VdbDatabase &m_db;
    Table m_table;
    QString m_columns;
    QSet<qint64> m_parents;
    QSet<qint64> m_visited; // rows read, once the rows left over are read
    qint64 m_count = 0;     // rows read
    bool m_leftOver = false;
};
