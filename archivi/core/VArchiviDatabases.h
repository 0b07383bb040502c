#pragma once
#include "dedezov_export.h"
#include <QString>
#include <functional>
#include <memory>
#include <vector>

class VdbDatabase;

// The databases the library has open, in the order they were opened, and the
// current one (the job database the user chose). The registry owns them all
// and never frees one that an open archive still uses: a non-current
// database goes when the last archive using it closes (or, while a Keep
// lives, when the last Keep ends), the rest when the application object is
// destroyed (while Qt's SQL support is still loaded) or when FreeAll() is
// called before.
class DEDEZOV_EXPORT VArchiviDatabases {
public:
    static VArchiviDatabases &Instance();

    using List_t = std::vector<std::unique_ptr<VdbDatabase>>;
    const List_t &List() const { return m_list; }
    VdbDatabase *Current() const { return m_current; }

    // Whether an open archive uses the database.
    static bool IsInUse(VdbDatabase *database);

    // The database choice is a dialog; it installs itself here. It gets the
    // database to work on and the ask-at-start option, and returns non-zero
    // when the user confirmed.
    using OptionDialog = std::function<int(VdbDatabase *, bool &ask)>;
    void SetOptionDialog(OptionDialog dialog) { m_option = std::move(dialog); }
    const OptionDialog &GetOptionDialog() const { return m_option; }

    bool Contains(VdbDatabase *database) const;
    // Takes a database into the registry; answers it.
    VdbDatabase *Append(std::unique_ptr<VdbDatabase> database);
    // The database must be in the registry (or null).
    void SetCurrent(VdbDatabase *database);
    // Closes, frees and drops a database of the registry, unless an open
    // archive uses it; true when it was freed.
    bool Free(VdbDatabase *database);
    // Frees every database no open archive uses; answers how many stay.
    size_t FreeAll();

    // While one lives, a database its last archive gives back stays open
    // until the last one ends, and goes then unless an archive uses it
    // again: a task that opens and closes many archives of one data bank
    // opens the bank once instead of once per archive. A database removed
    // by name (VArchiviRemoveDatabase, Free) still goes at once. On the
    // thread that uses the registry.
    class DEDEZOV_EXPORT Keep {
    public:
        Keep();
        ~Keep();
        Keep(const Keep &) = delete;
        Keep &operator=(const Keep &) = delete;
    };
    // An archive that closes gives its database back: freed as by
    // VArchiviRemoveDatabase, or kept while a Keep lives.
    void GiveBack(VdbDatabase *database);

    ~VArchiviDatabases();

private:
    VArchiviDatabases() = default;

    List_t m_list;
    VdbDatabase *m_current = nullptr;
    OptionDialog m_option;
    int m_keeps = 0;
    std::vector<VdbDatabase *> m_kept; // given back while kept
};

DEDEZOV_EXPORT void VArchiviDatabaseInit();
DEDEZOV_EXPORT void VArchiviDatabaseUninit();
DEDEZOV_EXPORT VdbDatabase *VArchiviGetCurDatabase(int create);
DEDEZOV_EXPORT int VArchiviChangeDatabase();
// A new, empty archive database at the connection's file, replacing that file
// only once the new one is complete; on a server a new database (one that
// exists already is refused, never emptied). Not made current. Throws on
// failure.
DEDEZOV_EXPORT VdbDatabase *VArchiviCreateDatabase(const QString &connection);
// The open database for a connection, opened once; null when it cannot open.
DEDEZOV_EXPORT VdbDatabase *VArchiviGetDatabase(const QString &connection, int makeCurrent);
// The same, but a database that cannot be opened throws the layer's
// VdbException, which says why (for a reader that must not take "none" for
// "nothing there").
DEDEZOV_EXPORT VdbDatabase &VArchiviOpenDatabase(const QString &connection, int makeCurrent);
// An archive gives its database back: freed unless it is the current one,
// another archive uses it or the registry does not hold it.
DEDEZOV_EXPORT void VArchiviRemoveDatabase(VdbDatabase *database);
// A new identifier from a one-row counter table; 0 when none could be made.
DEDEZOV_EXPORT long VArchiviGetNewIdByTable(VdbDatabase *database, const QString &table);
