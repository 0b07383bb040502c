#include "VArchiviPermissionXML.h"
#include "VArchiviPermissionItems.h"

#include "VdbDatabase.h"
#include "VdbGroups.h"
#include "VdbUsers.h"

#include <QDomElement>
#include <QXmlStreamWriter>

namespace {

const QString kPxmlGroup = QStringLiteral("group");
const QString kPxmlUser = QStringLiteral("user");
const QString kPxmlName = QStringLiteral("name");

// Every registered type of code 0..16, then the folder type.
VArchiviPermissionItems pxmlFullList()
{
    VArchiviPermissionItems items;
    items.Populate(1);
    return items;
}

} // namespace

void VArchiviPermissionSaveXML(VdbDatabase &database, VdbGroups &groups, VdbUsers &users, QXmlStreamWriter &xml,
                               int withRights)
{
    for (const QString &name : groups.GetGroups(database)) {
        xml.writeStartElement(kPxmlGroup);
        xml.writeAttribute(kPxmlName, name);
        if (withRights) {
            VArchiviPermissionItems items = pxmlFullList();
            items.LoadGroup(database, name, 0);
            items.SaveXML(xml);
        }
        VArchiviPermissionSaveXML(database, users, xml, 0, name);
        xml.writeEndElement();
    }
}

void VArchiviPermissionSaveXML(VdbDatabase &database, VdbUsers &users, QXmlStreamWriter &xml, int withRights,
                               const QString &group)
{
    const QStringList names = group.isNull() ? users.GetDatabaseUsers(database) : users.GetGroupUsers(database, group);
    for (const QString &name : names) {
        xml.writeStartElement(kPxmlUser);
        xml.writeAttribute(kPxmlName, name);
        if (withRights) {
            VArchiviPermissionItems items = pxmlFullList();
            items.LoadUser(database, name, 0);
            items.SaveXML(xml);
        }
        xml.writeEndElement();
    }
}

void VArchiviPermissionLoadXML(VdbDatabase &database, VdbGroups &groups, VdbUsers &users, const QDomElement &node,
                               int withRights)
{
    for (QDomElement e = node.firstChildElement(kPxmlGroup); !e.isNull(); e = e.nextSiblingElement(kPxmlGroup)) {
        const QString name = e.attribute(kPxmlName);
        if (groups.IsGroup(database, name))
            groups.RemoveGroup(database, name);
        groups.AddGroup(database, name);
        VArchiviPermissionLoadXML(database, users, e, 0, name);
        if (withRights) {
            VArchiviPermissionItems items = pxmlFullList();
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
    for (QDomElement e = node.firstChildElement(kPxmlUser); !e.isNull(); e = e.nextSiblingElement(kPxmlUser)) {
        const QString name = e.attribute(kPxmlName);
        if (!users.IsUser(name))
            continue;
        if (!users.IsDatabaseUser(database, name))
            users.AddDatabaseAccess(database, name);
        if (!group.isNull())
            users.AddGroupMember(database, group, name);
        if (withRights) {
            VArchiviPermissionItems items = pxmlFullList();
            items.LoadXML(e);
            items.Save(database, name, true, 0);
        }
    }
}
