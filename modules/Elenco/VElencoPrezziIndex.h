#pragma once
#include "elenco_export.h"

#include <QString>
#include <QtGlobal>

#include <vector>

// The prices of one price list read so far, by (article, price table): one
// flat array sorted by key and found by binary search, so that 10^5 articles
// cost no node and no rehash per price. Rows come in batches (a chunk of
// articles read together) or one article at a time: a batch is sorted and
// merged in once; single articles wait in a small sorted side array that is
// merged in when it fills, so reading articles one by one stays linear.
// Of two rows of one key the one of higher row id is kept, as the loaded
// price table keeps it.
class ELENCO_EXPORT VElencoPrezziIndex {
public:
    struct Entry {
        long articolo = 0;
        long tipologia = 0;
        qint64 row = -1; // the price row's id
        double prezzo = 0;
        QString formato;
    };

    // Adds a row to the batch being read; Commit makes it visible.
    void Add(Entry entry) { m_batch.push_back(std::move(entry)); }
    // Merges the batch into the rows that Find sees.
    void Commit();
    // The row of this key, null when none was read.
    const Entry *Find(long tipologia, long articolo) const;
    qsizetype size() const { return qsizetype(m_rows.size() + m_recent.size()); }
    void clear();

private:
    // Sorts rows by key and keeps, of equal keys, the one of highest row id.
    static void SortUnique(std::vector<Entry> &rows);
    // Merges two arrays made by SortUnique into `into`.
    static void Merge(std::vector<Entry> &into, std::vector<Entry> &&from);

    std::vector<Entry> m_rows;   // most rows, sorted
    std::vector<Entry> m_recent; // rows of the last single reads, sorted
    std::vector<Entry> m_batch;  // rows not yet committed, in the order read
};
