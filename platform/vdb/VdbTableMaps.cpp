/*
 * Keeps pairs of old and new ids in one hash per table, found by the case-folded table name. The
 * methods work on root(), the last object reached through m_shared, so a set built on another
 * leaves its own maps and copy flag unused, and the other must outlive it.
 */
#include "VdbTableMaps.h"

static QString tableKey(const QString &table)
{
    return table.toCaseFolded();
}

VdbTableMaps::VdbTableMaps(int copy)
    : m_copy(copy)
{
}

VdbTableMaps::VdbTableMaps(VdbTableMaps *shared)
    : m_shared(shared)
{
}

VdbTableMaps::~VdbTableMaps() = default;

void VdbTableMaps::Set(const QString &table, long oldId, long newId)
{
    root()->m_maps[tableKey(table)].insert(oldId, newId);
}

int VdbTableMaps::Get(const QString &table, long oldId, long &newId) const
{
    const auto &maps = root()->m_maps;
    const auto it = maps.find(tableKey(table));
    if (it == maps.end())
        return 0;
    const auto v = it->second.constFind(oldId);
    if (v == it->second.constEnd())
        return 0;
    newId = v.value();
    return 1;
}

// A missing pair and a stored new id of 0 both give 0; IsSet tells them apart.
long VdbTableMaps::Get(const QString &table, long oldId) const
{
    long n = 0;
    Get(table, oldId, n);
    return n;
}

bool VdbTableMaps::IsSet(const QString &table, long oldId) const
{
    long n = 0;
    return Get(table, oldId, n) != 0;
}

// The pointer survives the adding of other tables, since std::map does not move its nodes, but not
// RemoveMap for this table or RemoveAll.
VdbTableMaps::Map *VdbTableMaps::GetMap(const QString &table, int create, int reserve)
{
    auto &maps = root()->m_maps;
    auto it = maps.find(tableKey(table));
    if (it == maps.end()) {
        if (!create)
            return nullptr;
        it = maps.emplace(tableKey(table), Map()).first;
        if (reserve > 0)
            it->second.reserve(reserve);
    }
    return &it->second;
}

void VdbTableMaps::RemoveMap(const QString &table)
{
    root()->m_maps.erase(tableKey(table));
}

void VdbTableMaps::SetCopy(int copy)
{
    root()->m_copy = copy;
}

int VdbTableMaps::IsCopy() const
{
    return root()->m_copy;
}

void VdbTableMaps::RemoveAll()
{
    root()->m_maps.clear();
}
