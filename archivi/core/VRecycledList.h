#pragma once
#include "dedezov_export.h"
#include <vector>

// One table whose rows belong to an archive, with the column that holds the
// archive's id (null when the whole table belongs to it). The pointers are
// not copied: they must outlive the list (string literals in practice).
struct DEDEZOV_EXPORT VRecycledListItem_t {
    const char *lpszTable = nullptr;
    const char *lpszIdArchivio = nullptr;
};

// The tables of an archive kind that the recycle bin empties and restores.
class DEDEZOV_EXPORT VRecycledList {
public:
    void Add(const char *table, const char *idColumn = nullptr) { m_items.push_back({table, idColumn}); }
    int GetSize() const { return int(m_items.size()); }
    const VRecycledListItem_t &GetAt(int index) const { return m_items.at(size_t(index)); }
    void RemoveAll() { m_items.clear(); }

private:
    std::vector<VRecycledListItem_t> m_items;
};
