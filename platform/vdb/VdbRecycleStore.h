#pragma once
#include "vdb_export.h"

#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariantList>

class VdbDatabase;

// A row kept in the recycle store of a recordset.
struct VDB_EXPORT VdbRecycledRow {
    long id = 0;        // row of the recycle table
    long archive = 0;   // archive the rows belonged to
    QString name;       // what the user sees
    QString position;   // where the row stood (ids of its ancestors)
    QDateTime deleted;
};

// The recycle store of a recordset: each deleted subtree is one row of the
// recycle table (Id, IdArchive, Name, Position, Deleted, Value, Restore),
// kept until it is restored or removed.
//
// Frozen form of the Value column (QDataStream, version Qt 6.0, little-endian):
//   quint32 0x56444252, quint32 1, QStringList column names,
//   quint32 row count, then per row (parents before children) a QVariantList
//   of the values in column-name order.
// Restore column: qint64 parent id, qint64 id of the previous sibling.
class VdbRecycleStore {
public:
    void Define(const QString &table) { m_table = table; }
    const QString &Table() const { return m_table; }
    bool IsDefined() const { return !m_table.isEmpty(); }

    // A deleted subtree: the names of its columns and its rows' values.
    struct Entry {
        QStringList names;
        QList<QVariantList> rows;
    };
    // Keeps a subtree that stood under `parent` after `previous` (0: none).
    void Store(VdbDatabase *database, long archive, const QString &name, const QString &position, long parent,
               long previous, const Entry &entry) const;
    // False when there is no such entry; throws when its data cannot be read.
    bool Read(VdbDatabase *database, long recycledId, Entry &entry) const;
    // The entries of an archive (0: all), newest first.
    QList<VdbRecycledRow> Rows(VdbDatabase *database, long archive) const;
    void Remove(VdbDatabase *database, long recycledId) const;

private:
    QString m_table;
};
