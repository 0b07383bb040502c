#pragma once
#include "vdb_export.h"
#include "VdbBookmark.h"

#include <QList>

class VdbRecordset;

// Walks the rows of a recordset in table order (parents before children),
// or one row's subtree. Rows deleted during the walk are skipped.
//   VdbRecordsetForEach it(rs);
//   while (it.next()) { it.MoveRecordset(); ... it.id ... }
class VDB_EXPORT VdbRecordsetForEach {
public:
    explicit VdbRecordsetForEach(VdbRecordset &recordset, int selectedOnly = 0);
    // The subtree of row `id`, with the row itself when includeRoot is non-zero.
    VdbRecordsetForEach(VdbRecordset &recordset, long id, int includeRoot, int selectedOnly);

    bool next();
    // Makes the visited row the current row of the recordset.
    void MoveRecordset();

    long id = 0;
    VdbBookmark bookmark;

private:
    void Collect(VdbBookmark from, bool includeFrom, int selectedOnly);

    VdbRecordset &m_rs;
    QList<long> m_ids;
    int m_pos = 0;
};
