#pragma once
#include "vdb_export.h"
#include <QHash>
#include <QString>
#include <map>

// Old id to new id, one map per table name (names compare without regard to
// case). Built on another set of maps, it reads and writes that set.
class VDB_EXPORT VdbTableMaps {
public:
    using Map = QHash<long, long>;

    explicit VdbTableMaps(int copy = 0);
    explicit VdbTableMaps(VdbTableMaps *shared);
    virtual ~VdbTableMaps();
    VdbTableMaps(const VdbTableMaps &) = delete;
    VdbTableMaps &operator=(const VdbTableMaps &) = delete;

    void Set(const QString &table, long oldId, long newId);
    // Non-zero when the pair is present; newId is then set.
    int Get(const QString &table, long oldId, long &newId) const;
    // The new id, 0 when none.
    long Get(const QString &table, long oldId) const;
    bool IsSet(const QString &table, long oldId) const;
    // The map of a table; created (with room for `reserve` ids) when asked.
    Map *GetMap(const QString &table, int create = 0, int reserve = 0);
    void RemoveMap(const QString &table);

    // Copy mode: the maps record a copy between databases.
    void SetCopy(int copy);
    int IsCopy() const;
    void RemoveAll();

private:
    VdbTableMaps *root() { return m_shared ? m_shared->root() : this; }
    const VdbTableMaps *root() const { return m_shared ? m_shared->root() : this; }

    VdbTableMaps *m_shared = nullptr;
    std::map<QString, Map> m_maps;
    int m_copy = 0;
};
