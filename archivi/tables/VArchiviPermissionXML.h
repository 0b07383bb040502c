#pragma once
#include "dedezov_export.h"
#include <QString>

class QDomElement;
class QXmlStreamWriter;
class VdbDatabase;
class VdbGroups;
class VdbUsers;

// The groups and users of a database with their rights on the archive
// types (not those set on single archives), written into an element that
// the caller has opened on its XML writer, and read from a DOM node that the
// caller owns: "group" elements (a "name", the group's rights, a "user"
// element per member and a "group" element per group that is a member of
// it) and "user" elements (a "name" and the user's rights). Rights are
// "grant" and "deny" elements (see VArchiviPermissionItems::SaveXML).
// Written through a stream, the file keeps its attributes in one order from
// run to run.
//
// Reading changes the server's roles only as far as the file speaks of the
// database: it makes a group the server does not have, and keeps each
// group's members who may use the database in step with the file; it never
// drops or alters a role and never touches a role that is not the
// database's (the name is refused). Every name is checked before it reaches
// the server. The loaders return how many elements of the file they could
// not apply (rights naming no line, users the server does not know).

// Writes every group of the database, with its members.
DEDEZOV_EXPORT void VArchiviPermissionSaveXML(VdbDatabase &database, VdbGroups &groups, VdbUsers &users,
                                              QXmlStreamWriter &xml, int withRights);
// Writes the members of group, or every user of the database for a null group.
DEDEZOV_EXPORT void VArchiviPermissionSaveXML(VdbDatabase &database, VdbUsers &users, QXmlStreamWriter &xml,
                                              int withRights, const QString &group = QString());

// Makes every group of node that the database lacks; afterwards the users
// listed in a group are its members among the database's users (the others
// are taken out), the groups listed in it are members too (none is taken
// out), and the group has the listed rights.
DEDEZOV_EXPORT int VArchiviPermissionLoadXML(VdbDatabase &database, VdbGroups &groups, VdbUsers &users,
                                             const QDomElement &node, int withRights);
// Gives every user of node that the server knows access to the database,
// membership of group (when given) and the listed rights. Rights are added
// or changed, never removed.
DEDEZOV_EXPORT int VArchiviPermissionLoadXML(VdbDatabase &database, VdbUsers &users, const QDomElement &node,
                                             int withRights, const QString &group = QString());
// The rights alone of node's groups and of its users that the server
// knows, as the loaders above store them when asked: for a caller that
// keeps the groups and users in step first (withRights 0) and checks what
// that did before any right is written. Counts only the rights it could
// not apply (the users the server does not know were counted then).
DEDEZOV_EXPORT int VArchiviPermissionLoadRightsXML(VdbDatabase &database, VdbUsers &users, const QDomElement &node);
