#pragma once
#include "elenco_export.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QHash>
#include <QList>
#include <QString>
#include <QtGlobal>

#include "VLargePages.h"

#include <vector>

// The prices of one price list read so far, by (price table, article): one
// open-addressed table in a single block, so that the 10^5 prices a
// recalculation reads cost no heap node each and a growth is one allocation.
// A key can also be held as asked for and found without a price, so that a
// caller who knows which prices it needs keeps only those. A list uses a
// handful of price formats: each entry holds the number of its format, whose
// text is made once. Of two rows of one key the one of higher row id is
// kept, as the loaded price table keeps it.
class ELENCO_EXPORT VElencoPrezziCache {
public:
    struct Entry {
        long tipologia = 0;
        long articolo = 0;
        qint64 row = -1; // the price row's id
        double prezzo = 0;
        qint32 formato = kLibero;
        bool HasPrezzo() const { return formato >= 0; }
    };

    // Keeps the row unless the key holds one of higher id already;
    // `formato` is the format's text as UTF-8. With `soloChiesti` only a key
    // asked for takes it.
    void Add(long tipologia, long articolo, qint64 row, double prezzo, QByteArrayView formato, bool soloChiesti = false);
    // Adds every price of `other` as Add with `soloChiesti` does.
    void AddFrom(const VElencoPrezziCache &other);
    // Holds the key as asked for, without a price yet; false when the key
    // was held already.
    bool Chiedi(long tipologia, long articolo);
    // The key as never read nor asked for (after a read that failed).
    void Dimentica(long tipologia, long articolo);
    // The entry of this key (with or without a price), null when the key
    // was neither read nor asked for.
    const Entry *Find(long tipologia, long articolo) const;
    // Asks the processor for the place of this key ahead of a Find: a caller
    // with many keys to find hides the wait for each place out of cache
    // behind the work on the keys before it.
    void Prefetch(long tipologia, long articolo) const;
    const QString &Formato(const Entry &entry) const { return m_formati.at(entry.formato); }
    // Room for `more` entries beyond those held, made at once.
    void Reserve(qsizetype more);
    qsizetype size() const { return m_size; }
    void clear();

private:
    static constexpr qint32 kLibero = -1;  // a free place
    static constexpr qint32 kChiesto = -2; // asked for, no price read
    // Forgotten: the place stays taken, so that keys placed after it are
    // still found, and the key counts as absent.
    static constexpr qint32 kDimenticato = -3;
    // The first place probed for a key.
    qsizetype Start(long tipologia, long articolo) const;
    qsizetype Slot(long tipologia, long articolo) const;
    void Grow(qsizetype capacity);
    qint32 FormatoIndex(QByteArrayView utf8);

    // Megabytes for a large list, written whole at each growth: on large
    // pages, a fresh process pays a page fault per 2 MB of them.
    using Entries = std::vector<Entry, VLargePages::Allocator<Entry>>;
    Entries m_entries; // a power of two places, or none
    qsizetype m_size = 0;
    QList<QString> m_formati;                 // by number
    QList<QByteArray> m_formatiBytes;         // the same, as read
    QHash<QByteArray, qint32> m_altriFormati; // beyond the first few, by bytes
};
