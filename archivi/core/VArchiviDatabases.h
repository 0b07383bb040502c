#pragma once
#include "dedezov_export.h"
#include <QString>
#include <functional>
#include <vector>

class VdbDatabase;

// The databases the library has open, in the order they were opened, and the
// current one (the job database the user chose). The library owns them all;
// a non-current database is freed when the last archive using it closes.
class DEDEZOV_EXPORT VArchiviDatabases {
public:
    static VArchiviDatabases &Instance();

    const std::vector<VdbDatabase *> &List() const { return m_list; }
    VdbDatabase *Current() const { return m_current; }

    // Whether an open archive uses the database; the open-archives registry
    // installs the test (until then no database counts as in use).
    using InUseTest = std::function<bool(VdbDatabase *)>;
    void SetInUseTest(InUseTest test) { m_inUse = std::move(test); }
    bool IsInUse(VdbDatabase *database) const { return database && m_inUse && m_inUse(database); }

    // The database choice is a dialog; it installs itself here. It gets the
    // database to work on and the ask-at-start option, and returns non-zero
    // when the user confirmed.
    using OptionDialog = std::function<int(VdbDatabase *, bool &ask)>;
    void SetOptionDialog(OptionDialog dialog) { m_option = std::move(dialog); }
    const OptionDialog &GetOptionDialog() const { return m_option; }

    bool Contains(VdbDatabase *database) const;
    void Append(VdbDatabase *database) { m_list.push_back(database); }
    void SetCurrent(VdbDatabase *database) { m_current = database; }
    // Closes, frees and drops a database of the list.
    void Free(VdbDatabase *database);
    // Frees every database (library unload, tests).
    void FreeAll();

    ~VArchiviDatabases();

private:
    std::vector<VdbDatabase *> m_list;
    VdbDatabase *m_current = nullptr;
    InUseTest m_inUse;
    OptionDialog m_option;
};

DEDEZOV_EXPORT void VArchiviDatabaseInit();
DEDEZOV_EXPORT void VArchiviDatabaseUninit();
DEDEZOV_EXPORT VdbDatabase *VArchiviGetCurDatabase(int create);
DEDEZOV_EXPORT int VArchiviChangeDatabase();
// A new, empty archive database at the connection's file, replacing that file
// only once the new one is complete. Not made current. Throws on failure.
DEDEZOV_EXPORT VdbDatabase *VArchiviCreateDatabase(const QString &connection);
// The open database for a connection, opened once; null when it cannot open.
DEDEZOV_EXPORT VdbDatabase *VArchiviGetDatabase(const QString &connection, int makeCurrent);
DEDEZOV_EXPORT void VArchiviRemoveDatabase(VdbDatabase *database);
// A new identifier from a one-row counter table; 0 when none could be made.
DEDEZOV_EXPORT long VArchiviGetNewIdByTable(VdbDatabase *database, const QString &table);
