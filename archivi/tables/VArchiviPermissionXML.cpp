#include "VArchiviPermissionXML.h"
#include "VArchiviPermissionItems.h"

#include "VdbDatabase.h"
#include "VdbGroups.h"
#include "VdbUsers.h"

#include <QDomDocument>
#include <QDomElement>

namespace {

const QString kGroup = QStringLiteral("group");
const QString kUser = QStringLiteral("user");
const QString kName = QStringLiteral("name");

// Every registered type of code 0..16, then the folder type.
VArchiviPermissionItems fullList()
{
    VArchiviPermissionItems items;
    items.Populate(1);
    return items;
}

} // namespace

void VArchiviPermissionSaveXML(VdbDatabase &database, VdbGroups &groups, VdbUsers &users, QDomElement &node,
                               int withRights)
{
    QDomDocument document = node.ownerDocument();
    for (const QString &name : groups.GetGroups(database)) {
        QDomElement group = document.createElement(kGroup);
        group.setAttribute(kName, name);
        node.appendChild(group);
        if (withRights) {
            VArchiviPermissionItems items = fullList();
            items.LoadGroup(database, name, 0);
            items.SaveXML(group);
        }
        VArchiviPermissionSaveXML(database, users, group, 0, name);
    }
}

void VArchiviPermissionSaveXML(VdbDatabase &database, VdbUsers &users, QDomElement &node, int withRights,
                               const QString &group)
{
    QDomDocument document = node.ownerDocument();
    const QStringList names = group.isNull() ? users.GetDatabaseUsers(database) : users.GetGroupUsers(database, group);
    for (const QString &name : names) {
        QDomElement user = document.createElement(kUser);
        user.setAttribute(kName, name);
        node.appendChild(user);
        if (withRights) {
            VArchiviPermissionItems items = fullList();
            items.LoadUser(database, name, 0);
            items.SaveXML(user);
        }
    }
}

void VArchiviPermissionLoadXML(VdbDatabase &database, VdbGroups &groups, VdbUsers &users, const QDomElement &node,
                               int withRights)
{
    for (QDomElement e = node.firstChildElement(kGroup); !e.isNull(); e = e.nextSiblingElement(kGroup)) {
        const QString name = e.attribute(kName);
        if (groups.IsGroup(database, name))
            groups.RemoveGroup(database, name);
        groups.AddGroup(database, name);
        VArchiviPermissionLoadXML(database, users, e, 0, name);
        if (withRights) {
            VArchiviPermissionItems items = fullList();
            items.LoadXML(e);
            items.Save(database, name, false, 0);
        }
    }
}

void VArchiviPermissionLoadXML(VdbDatabase &database, VdbUsers &users, const QDomElement &node, int withRights,
                               const QString &group)
{
    if (node.isNull())
        return;
    for (QDomElement e = node.firstChildElement(kUser); !e.isNull(); e = e.nextSiblingElement(kUser)) {
        const QString name = e.attribute(kName);
        if (!users.IsUser(name))
            continue;
        if (!users.IsDatabaseUser(database, name))
            users.AddDatabaseAccess(database, name);
        if (!group.isNull())
            users.AddGroupMember(database, group, name);
        if (withRights) {
            VArchiviPermissionItems items = fullList();
            items.LoadXML(e);
            items.Save(database, name, true, 0);
        }
    }
}
