#pragma once
#include "dedezov_export.h"
#include "VArchiviPermissionItems.h"

#include <QString>

class VArchivi;

// The rights of an open archive: the permission items of its row and its
// own read-only mark. Rights are numbered as in the permission tables (1
// modify, 4 the archive's own settings, 5 open); component 0 is the archive
// itself. Where a database keeps no rights, every right is held, on a
// component only while the component is enabled.
class DEDEZOV_EXPORT VArchiviRights {
public:
    explicit VArchiviRights(VArchivi &archive) : m_archive(archive) {}

    bool IsPermission(int permission, int component);
    // Read-only: no database, a read-only database, no right to modify, or
    // marked so; for a component also no right to modify the component.
    bool IsReadOnly();
    bool IsReadOnly(int component);
    void SetReadOnly(bool readOnly) { m_bReadOnly = readOnly; }
    // The items of the archive's row and kind.
    void Load();
    // Whether the component may be changed; if not the user is told why.
    bool CheckModify(int component, const QString &operation);
    VArchiviPermissionItems &Items() { return m_permission; }

private:
    VArchivi &m_archive;
    VArchiviPermissionItems m_permission;
    bool m_bReadOnly = false;
    // Whether rights were in force when the items were loaded: rights that
    // come into force (or go) while the archive is open are loaded then.
    bool m_bLoadedInUse = false;
};
