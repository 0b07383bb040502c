#pragma once
#include "vdb_export.h"
#include "VdbRecordset.h"

#include <QByteArray>
#include <QList>

// What the recycle-bin dialog of a recordset does, without the window: the
// rows in the recycle store, bringing them back where they were, removing
// them for good, and the recycled-items stream that a drag of them carries
// (frozen: the database reference, int32 archive id of the recordset, an
// int32 id per entry, int32 0).
class VDB_EXPORT VdbRecycledBin {
public:
    explicit VdbRecycledBin(VdbRecordset &recordset);

    VdbRecordset &GetRecordset() const { return m_rs; }
    void Load();
    const QList<VdbRecycledRow> &Rows() const { return m_rows; }
    // Where an entry stood, by the names of its ancestors; "?" for one that
    // is gone.
    QString PositionText(const VdbRecycledRow &row) const;

    // Brings entries back under the parent they had, after the row that
    // preceded them (at the end of the parent's rows when that one is gone;
    // at the top level when the parent is gone). Answers the ids of the
    // restored top rows; an entry that fails is reported and the others go on.
    QList<long> Restore(const QList<long> &entries);
    // Deletes entries from the store for good; answers how many.
    int Remove(const QList<long> &entries);
    QByteArray Stream(const QList<long> &entries) const;
    // The MIME type of the stream ("application/x-varnelcorp-" + format name).
    QString GetMime() const;

private:
    VdbRecordset &m_rs;
    QList<VdbRecycledRow> m_rows;
};
