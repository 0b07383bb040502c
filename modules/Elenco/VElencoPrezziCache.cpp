/*
 * Reads and writes go through Slot, which probes from the place Start hashes to until it meets the
 * key or a free place. Add and Chiedi, which can place a new key, call Reserve first: it keeps at
 * least a quarter of the table free, so that a probe ends. Add turns a key asked for into a priced
 * one, and Dimentica marks it forgotten without freeing its place. Format texts live beside the
 * table and entries point to them by number, so the two are cleared together.
 */
#include "VElencoPrezziCache.h"
#include "VFreshPages.h"

#include <algorithm>

namespace {

// Below this many formats a list of bytes compared in turn beats hashing.
constexpr qsizetype kFormatiInLista = 16;

// Filled beyond this share, the table doubles: linear probing stays short.
bool troppoPieno(qsizetype size, qsizetype capacity)
{
    // With 64 places, 48 entries still fit (192 > 192 is false) and a 49th makes the table double.
    return 4 * size > 3 * capacity;
}

} // namespace

qsizetype VElencoPrezziCache::Start(long tipologia, long articolo) const
{
    // Article ids come in runs: the mix spreads neighbours over the table.
    quint64 h = quint64(articolo) * 0x9E3779B97F4A7C15ULL ^ quint64(tipologia) * 0xC2B2AE3D27D4EB4FULL;
    // The mask below keeps only the low bits, so the high ones are folded into them first.
    h ^= h >> 29;
    return qsizetype(h) & (qsizetype(m_entries.size()) - 1);
}

// Needs a table with places: callers return early on an empty one or call Reserve before.
qsizetype VElencoPrezziCache::Slot(long tipologia, long articolo) const
{
    const qsizetype mask = qsizetype(m_entries.size()) - 1;
    qsizetype at = Start(tipologia, articolo);
    while (m_entries[at].formato != kLibero && (m_entries[at].articolo != articolo || m_entries[at].tipologia != tipologia))
        at = (at + 1) & mask;
    return at;
}

void VElencoPrezziCache::Grow(qsizetype capacity)
{
    // The table is written whole at once (every place free): its pages are
    // backed in one call first rather than by a page fault each, 10^5
    // prices filling some thousands of fresh pages.
    Entries old;
    old.reserve(static_cast<size_t>(capacity));
    VFreshPages::Populate(old.data(), static_cast<size_t>(capacity) * sizeof(Entry));
    old.resize(static_cast<size_t>(capacity));
    // From here `old` holds the previous entries. They are placed afresh because the mask has
    // changed; forgotten ones move too, so m_size stays right.
    old.swap(m_entries);
    for (const Entry &e : old) {
        if (e.formato != kLibero)
            m_entries[Slot(e.tipologia, e.articolo)] = e;
    }
}

void VElencoPrezziCache::Reserve(qsizetype more)
{
    qsizetype capacity = m_entries.empty() ? 64 : qsizetype(m_entries.size());
    // Asked for 100 entries, an empty table goes from 64 to 128 to 256, since 400 > 384 still
    // rules out 128.
    while (troppoPieno(m_size + more, capacity))
        capacity *= 2;
    if (capacity != qsizetype(m_entries.size()))
        Grow(capacity);
}

void VElencoPrezziCache::Add(long tipologia, long articolo, qint64 row, double prezzo, QByteArrayView formato, bool soloChiesti)
{
    if (soloChiesti && m_entries.empty())
        return;
    // This comes before the reference below is taken, because growing moves the entries.
    if (!soloChiesti)
        Reserve(1);
    Entry &e = m_entries[Slot(tipologia, articolo)];
    if (e.formato == kLibero || e.formato == kDimenticato) {
        if (soloChiesti)
            return;
        // A forgotten place was counted when it was first taken.
        if (e.formato == kLibero)
            ++m_size;
    } else if (e.HasPrezzo() && e.row > row) {
        return;
    }
    // A row of equal id replaces the one held, and a key only asked for takes any row.
    e = {tipologia, articolo, row, prezzo, FormatoIndex(formato)};
}

void VElencoPrezziCache::AddFrom(const VElencoPrezziCache &other)
{
    for (const Entry &e : other.m_entries) {
        // Format numbers differ between caches, so the format passes as bytes and is numbered anew
        // here.
        if (e.HasPrezzo())
            Add(e.tipologia, e.articolo, e.row, e.prezzo, other.m_formatiBytes.at(e.formato), true);
    }
}

bool VElencoPrezziCache::Chiedi(long tipologia, long articolo)
{
    Reserve(1);
    Entry &e = m_entries[Slot(tipologia, articolo)];
    if (e.formato != kLibero && e.formato != kDimenticato)
        return false;
    if (e.formato == kLibero)
        ++m_size;
    e = {tipologia, articolo, -1, 0, kChiesto};
    return true;
}

void VElencoPrezziCache::Dimentica(long tipologia, long articolo)
{
    if (m_entries.empty())
        return;
    Entry &e = m_entries[Slot(tipologia, articolo)];
    // The key stays in the entry, so a later Add or Chiedi finds and reuses this place.
    if (e.formato != kLibero)
        e.formato = kDimenticato;
}

const VElencoPrezziCache::Entry *VElencoPrezziCache::Find(long tipologia, long articolo) const
{
    if (m_entries.empty())
        return nullptr;
    // The pointer returned holds only until the table next grows or is cleared.
    const Entry &e = m_entries[Slot(tipologia, articolo)];
    return e.formato != kLibero && e.formato != kDimenticato ? &e : nullptr;
}

void VElencoPrezziCache::Prefetch(long tipologia, long articolo) const
{
    if (m_entries.empty())
        return;
    // An entry can straddle two cache lines: both are asked for.
    const Entry *e = &m_entries[size_t(Start(tipologia, articolo))];
    __builtin_prefetch(e);
    __builtin_prefetch(reinterpret_cast<const char *>(e + 1) - 1);
}

qint32 VElencoPrezziCache::FormatoIndex(QByteArrayView utf8)
{
    const qsizetype inLista = std::min(m_formatiBytes.size(), kFormatiInLista);
    for (qsizetype i = 0; i < inLista; ++i) {
        if (m_formatiBytes.at(i) == utf8)
            return qint32(i);
    }
    if (m_formatiBytes.size() > kFormatiInLista) {
        // The key borrows the caller's bytes for the lookup; the insert below uses the owned copy.
        const auto it = m_altriFormati.constFind(QByteArray::fromRawData(utf8.data(), utf8.size()));
        if (it != m_altriFormati.cend())
            return *it;
    }
    const auto index = qint32(m_formati.size());
    m_formati.append(QString::fromUtf8(utf8));
    m_formatiBytes.append(utf8.toByteArray());
    // The 17th format, index 16, is the first to be hashed.
    if (index >= kFormatiInLista)
        m_altriFormati.insert(m_formatiBytes.last(), index);
    return index;
}

void VElencoPrezziCache::clear()
{
    // The swap gives the block back, which clearing the vector would not.
    Entries().swap(m_entries);
    m_size = 0;
    m_formati.clear();
    m_formatiBytes.clear();
    m_altriFormati.clear();
}
