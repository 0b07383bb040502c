#pragma once
#include "vdb_export.h"
#include <QString>
#include <QStringList>

class VdbDatabase;

// The groups of one database on a server; see VdbUsers. Only the groups
// that belong to the database count: on a server whose roles are shared by
// every database, the others are none of its business.
class VDB_EXPORT VdbGroups {
public:
    virtual ~VdbGroups();

    virtual QStringList GetGroups(VdbDatabase &database) const = 0;
    virtual bool IsGroup(VdbDatabase &database, const QString &name) const = 0;
    // The groups that are members of a group of the database.
    virtual QStringList GetMemberGroups(VdbDatabase &database, const QString &group) const = 0;
    // Makes the group a member of another group of the database.
    virtual void AddMemberGroup(VdbDatabase &database, const QString &group, const QString &member) = 0;
    // Makes a new group of the database; throws, naming it, when the name
    // is taken by anything that is not a group of the database.
    virtual void AddGroup(VdbDatabase &database, const QString &name) = 0;
};
