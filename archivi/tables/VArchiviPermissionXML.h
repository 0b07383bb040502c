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
// caller owns: "group" elements (a "name", the group's rights, then a "user"
// element per member) and "user" elements (a "name" and the user's rights).
// Rights are "grant" and "deny" elements (see
// VArchiviPermissionItems::SaveXML). Written through a stream, the file
// keeps its attributes in one order from run to run.

// Writes every group of the database, with its members.
DEDEZOV_EXPORT void VArchiviPermissionSaveXML(VdbDatabase &database, VdbGroups &groups, VdbUsers &users,
                                              QXmlStreamWriter &xml, int withRights);
// Writes the members of group, or every user of the database for a null group.
DEDEZOV_EXPORT void VArchiviPermissionSaveXML(VdbDatabase &database, VdbUsers &users, QXmlStreamWriter &xml,
                                              int withRights, const QString &group = QString());

// Re-creates every group of node (an existing group is dropped first, so only
// the members listed remain), its members and its rights.
DEDEZOV_EXPORT void VArchiviPermissionLoadXML(VdbDatabase &database, VdbGroups &groups, VdbUsers &users, const QDomElement &node,
                               int withRights);
// Gives every user of node that the server knows access to the database,
// membership of group (when given) and the listed rights. Rights are added
// or changed, never removed.
DEDEZOV_EXPORT void VArchiviPermissionLoadXML(VdbDatabase &database, VdbUsers &users, const QDomElement &node, int withRights,
                               const QString &group = QString());
