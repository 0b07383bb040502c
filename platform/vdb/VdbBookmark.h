#pragma once
#include "vdb_export.h"

struct VdbRow;

// A row of a recordset, stable while the row stays loaded (moves, inserts
// and deletions of other rows leave it valid). Null when there is no row.
class VDB_EXPORT VdbBookmark {
public:
    VdbBookmark() = default;
    explicit VdbBookmark(VdbRow *row) : m_row(row) {}
    bool IsNull() const { return m_row == nullptr; }
    explicit operator bool() const { return m_row != nullptr; }
    bool operator==(const VdbBookmark &o) const { return m_row == o.m_row; }
    bool operator!=(const VdbBookmark &o) const { return m_row != o.m_row; }
    VdbRow *row() const { return m_row; }

private:
    VdbRow *m_row = nullptr;
};
