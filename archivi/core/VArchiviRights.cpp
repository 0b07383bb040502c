#include "VArchiviRights.h"
#include "VArchivi.h"
#include "VArchiviPermission.h"

#include "VdbDatabase.h"

bool VArchiviRights::IsPermission(int permission, int component)
{
    VdbDatabase *database = m_archive.GetDatabase();
    const int type = m_archive.GetMainType();
    if (!database || !VArchiviIsPermissionInUse(database)) {
        m_bLoadedInUse = false;
        return component != 0 && permission != 4 ? m_archive.IsComponent(component) : true;
    }
    if (!m_bLoadedInUse)
        Load();
    // An administrator or the owner holds every right, also on components
    // the archive's kind lists no line for.
    const bool held = m_permission.IsAdministratorList() || m_permission.IsPermission(permission, component, type) != 0;
    if (component == 0 || permission == 4)
        return held;
    const bool enabled = m_archive.IsComponent(component);
    const bool allowed = permission == 5 ? enabled : enabled && !IsReadOnly();
    return allowed && held;
}

bool VArchiviRights::IsReadOnly()
{
    VdbDatabase *database = m_archive.GetDatabase();
    // Through the archive: a module may answer rights of its own.
    return !database || database->IsReadOnly() || !m_archive.IsPermission(1, 0) || m_bReadOnly;
}

bool VArchiviRights::IsReadOnly(int component)
{
    return IsReadOnly() || !m_archive.IsPermission(1, component);
}

void VArchiviRights::Load()
{
    const int type = m_archive.GetMainType();
    m_permission.RemoveAll();
    // Asked, never shown: the lines need no names.
    m_permission.PopulateUnnamed(type, 1, 0);
    VdbDatabase *database = m_archive.GetDatabase();
    m_bLoadedInUse = database && VArchiviIsPermissionInUse(database);
    m_permission.LoadArchive(database, m_archive.GetId(), type);
}

bool VArchiviRights::CheckModify(int component, const QString &operation)
{
    if (m_archive.IsPermission(5, component) && m_archive.IsPermission(1, component))
        return true;
    VArchiviPermissionShowMessage(operation);
    return false;
}
