#pragma once
#include "vdb_export.h"
#include <QString>
#include <QStringList>

class VdbDatabase;

// The groups (roles) of one database on a server; see VdbUsers.
class VDB_EXPORT VdbGroups {
public:
    virtual ~VdbGroups();

    virtual QStringList GetGroups(VdbDatabase &database) const = 0;
    virtual bool IsGroup(VdbDatabase &database, const QString &name) const = 0;
    // Removes the group and with it every membership in it.
    virtual void RemoveGroup(VdbDatabase &database, const QString &name) = 0;
    virtual void AddGroup(VdbDatabase &database, const QString &name) = 0;
};
