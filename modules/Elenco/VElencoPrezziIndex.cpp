#include "VElencoPrezziIndex.h"

#include <algorithm>
#include <iterator>
#include <tuple>

namespace {

// Single reads gathered before they are merged into the main array: a merge
// costs a pass over every row, so it is paid once per this many reads.
constexpr size_t kRecentMax = 256;

auto key(const VElencoPrezziIndex::Entry &e)
{
    return std::tuple(e.articolo, e.tipologia);
}

// The row of a key in an array sorted by key, null when none; const or not
// as the array.
template<typename Rows>
auto search(Rows &rows, long articolo, long tipologia) -> decltype(rows.data())
{
    const auto wanted = std::tuple(articolo, tipologia);
    const auto it = std::lower_bound(rows.begin(), rows.end(), wanted,
                                     [](const VElencoPrezziIndex::Entry &e, const auto &k) { return key(e) < k; });
    return it != rows.end() && key(*it) == wanted ? &*it : nullptr;
}

} // namespace

void VElencoPrezziIndex::SortUnique(std::vector<Entry> &rows)
{
    std::sort(rows.begin(), rows.end(), [](const Entry &a, const Entry &b) {
        return std::tuple(a.articolo, a.tipologia, a.row) < std::tuple(b.articolo, b.tipologia, b.row);
    });
    // The last of equal keys has the highest row id.
    auto out = rows.begin();
    for (auto it = rows.begin(); it != rows.end(); ++it) {
        const auto next = std::next(it);
        if (next != rows.end() && key(*next) == key(*it))
            continue;
        if (out != it)
            *out = std::move(*it);
        ++out;
    }
    rows.erase(out, rows.end());
}

void VElencoPrezziIndex::Merge(std::vector<Entry> &into, std::vector<Entry> &&from)
{
    if (from.empty())
        return;
    // Chunks of articles read in order of id follow the rows already there.
    if (into.empty() || key(into.back()) < key(from.front())) {
        into.insert(into.end(), std::make_move_iterator(from.begin()), std::make_move_iterator(from.end()));
        from.clear();
        return;
    }
    std::vector<Entry> merged;
    merged.reserve(into.size() + from.size());
    auto a = into.begin();
    auto b = from.begin();
    while (a != into.end() && b != from.end()) {
        if (key(*a) < key(*b)) {
            merged.push_back(std::move(*a++));
        } else if (key(*b) < key(*a)) {
            merged.push_back(std::move(*b++));
        } else {
            merged.push_back(std::move(a->row > b->row ? *a : *b));
            ++a;
            ++b;
        }
    }
    merged.insert(merged.end(), std::make_move_iterator(a), std::make_move_iterator(into.end()));
    merged.insert(merged.end(), std::make_move_iterator(b), std::make_move_iterator(from.end()));
    into = std::move(merged);
    from.clear();
}

void VElencoPrezziIndex::Commit()
{
    if (m_batch.empty())
        return;
    SortUnique(m_batch);
    if (m_recent.size() + m_batch.size() <= kRecentMax) {
        // A key already in the main array is settled there, so that a key
        // lives in one array only.
        std::erase_if(m_batch, [this](Entry &e) {
            Entry *there = search(m_rows, e.articolo, e.tipologia);
            if (!there)
                return false;
            if (e.row > there->row)
                *there = std::move(e);
            return true;
        });
        Merge(m_recent, std::move(m_batch));
    } else {
        Merge(m_rows, std::move(m_recent));
        Merge(m_rows, std::move(m_batch));
    }
    m_batch.clear();
}

const VElencoPrezziIndex::Entry *VElencoPrezziIndex::Find(long tipologia, long articolo) const
{
    if (const Entry *e = search(m_recent, articolo, tipologia))
        return e;
    return search(m_rows, articolo, tipologia);
}

void VElencoPrezziIndex::clear()
{
    m_rows = {};
    m_recent = {};
    m_batch = {};
}
