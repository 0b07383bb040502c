#include "VArchiviPermissionXML.h"
#include "VArchiviPermissionItems.h"

#include "VdbDatabase.h"
#include "VdbGroups.h"
#include "VdbServerRoles.h"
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

// A name of the file, refused (the whole file with it) when a person could
// not read it as it stands.
QString pxmlName(const QDomElement &e)
{
    const QString name = e.attribute(kPxmlName);
    VdbServerRoles::CheckReadableName(name);
    return name;
}

// The rights of one element of the file stored for a user or group; how
// many of them could not be applied.
int pxmlSaveRights(VdbDatabase &database, const QDomElement &e, const QString &name, bool isUser)
{
    VArchiviPermissionItems items = pxmlFullList();
    const int ignored = items.LoadXML(e);
    items.Save(database, name, isUser, 0);
    return ignored;
}

// The users of node that the server knows get access to the database,
// membership of group (when given) and the listed rights; known collects
// their names. Returns how many elements could not be applied.
int pxmlLoadUsers(VdbDatabase &database, VdbUsers &users, const QDomElement &node, int withRights, const QString &group,
                  QStringList *known)
{
    if (node.isNull())
        return 0;
    int ignored = 0;
    for (QDomElement e = node.firstChildElement(kPxmlUser); !e.isNull(); e = e.nextSiblingElement(kPxmlUser)) {
        const QString name = pxmlName(e);
        if (!users.IsUser(name)) {
            ++ignored;
            continue;
        }
        if (known)
            *known << name;
        if (!users.IsDatabaseUser(database, name))
            users.AddDatabaseAccess(database, name);
        if (!group.isNull())
            users.AddGroupMember(database, group, name);
        if (withRights)
            ignored += pxmlSaveRights(database, e, name, true);
    }
    return ignored;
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
        // A group inside a group keeps its place, so that its members stay
        // members through it when the file comes back.
        for (const QString &member : groups.GetMemberGroups(database, name)) {
            xml.writeEmptyElement(kPxmlGroup);
            xml.writeAttribute(kPxmlName, member);
        }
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

int VArchiviPermissionLoadXML(VdbDatabase &database, VdbGroups &groups, VdbUsers &users, const QDomElement &node,
                              int withRights)
{
    // Every group first, so that a file naming a role it may not change is
    // refused before any membership is touched, and a group can name
    // another that comes later in the file.
    for (QDomElement e = node.firstChildElement(kPxmlGroup); !e.isNull(); e = e.nextSiblingElement(kPxmlGroup)) {
        const QString name = pxmlName(e);
        if (!groups.IsGroup(database, name))
            groups.AddGroup(database, name);
    }
    int ignored = 0;
    for (QDomElement e = node.firstChildElement(kPxmlGroup); !e.isNull(); e = e.nextSiblingElement(kPxmlGroup)) {
        const QString name = e.attribute(kPxmlName);
        QStringList listed; // the group's members afterwards
        ignored += pxmlLoadUsers(database, users, e, 0, name, &listed);
        for (const QString &member : users.GetGroupUsers(database, name))
            if (!listed.contains(member))
                users.RemoveGroupMember(database, name, member);
        for (QDomElement g = e.firstChildElement(kPxmlGroup); !g.isNull(); g = g.nextSiblingElement(kPxmlGroup))
            groups.AddMemberGroup(database, name, pxmlName(g));
        if (withRights)
            ignored += pxmlSaveRights(database, e, name, false);
    }
    return ignored;
}

int VArchiviPermissionLoadXML(VdbDatabase &database, VdbUsers &users, const QDomElement &node, int withRights,
                              const QString &group)
{
    return pxmlLoadUsers(database, users, node, withRights, group, nullptr);
}

int VArchiviPermissionLoadRightsXML(VdbDatabase &database, VdbUsers &users, const QDomElement &node)
{
    int ignored = 0;
    for (QDomElement e = node.firstChildElement(kPxmlGroup); !e.isNull(); e = e.nextSiblingElement(kPxmlGroup))
        ignored += pxmlSaveRights(database, e, pxmlName(e), false);
    for (QDomElement e = node.firstChildElement(kPxmlUser); !e.isNull(); e = e.nextSiblingElement(kPxmlUser)) {
        const QString name = pxmlName(e);
        if (users.IsUser(name))
            ignored += pxmlSaveRights(database, e, name, true);
    }
    return ignored;
}
