#pragma once
#include "dedezov_export.h"
#include <QString>

// One line of a list of rights: a type header (permission 0, component 0),
// a permission of the type, a component header (permission 0) or a
// permission of a component. Access is the stored value, new access the
// edited one (0 inherit, 1 grant, 2 deny).
class DEDEZOV_EXPORT VArchiviPermissionItem {
public:
    VArchiviPermissionItem() = default;
    VArchiviPermissionItem(QString name, int archive, int component, int permission, int access = 0, int newAccess = 0)
        : m_strName(std::move(name)), m_nArchive(archive), m_nComponent(component),
          m_nPermission(permission), m_nAccess(access), m_nNewAccess(newAccess) {}

    bool IsHeader() const { return m_nPermission == 0; }
    bool Matches(int permission, int component, long archive) const
    {
        return m_nPermission == permission && m_nComponent == component && m_nArchive == archive;
    }

    friend bool operator==(const VArchiviPermissionItem &, const VArchiviPermissionItem &) = default;

    QString m_strName;
    int m_nArchive = 0;
    int m_nComponent = 0;
    int m_nPermission = 0;
    int m_nAccess = 0;
    int m_nNewAccess = 0;
};
