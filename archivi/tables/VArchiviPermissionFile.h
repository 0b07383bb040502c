#pragma once
#include "dedezov_export.h"
#include <QString>

class VdbDatabase;

// The rights of a server database's groups and users on the archive types
// as an XML file: a "rights" element holding the groups (each with its
// rights and members) and then the database's users with their rights.
// Rights apply only on a server database, and only an administrator (by
// the settings, see VArchiviPermissionInfo) reads or changes them: both
// refuse any other database and any other user.
class DEDEZOV_EXPORT VArchiviPermissionFile {
public:
    // Writes the file whole or leaves the old one as it was. Throws
    // VException on failure, with the reason.
    static void Export(VdbDatabase &database, const QString &path);
    // Makes the file's groups (an existing one is made again with only the
    // members listed), gives its users access to the database and their
    // groups, and stores the rights, all in one transaction: a failure
    // (a bad file, a refusal of the server) changes nothing and throws
    // VException with the reason.
    static void Import(VdbDatabase &database, const QString &path);

    // The file's root element.
    static QString RootName() { return QStringLiteral("rights"); }
};
