#pragma once
#include "dedezov_export.h"
#include <QString>
#include <QStringList>

class VdbDatabase;

// The rights of a server database's groups and users on the archive types
// as an XML file: a "rights" element holding the job's groups (each with its
// rights, its members who may use the database and its member groups) and
// then the database's users with their rights. Rights apply only on a
// server database, and only an administrator as the server has it (see
// VArchiviPermissionInfo) reads or changes them: both refuse any other
// database and any other user.
class DEDEZOV_EXPORT VArchiviPermissionFile {
public:
    // Writes the file whole or leaves the old one as it was. Throws
    // VException on failure, with the reason. Returns the groups left out
    // because they carry another database's mark or an earlier version's
    // (the log names them too), for the message after the export.
    static QStringList Export(VdbDatabase &database, const QString &path);
    // Makes the file's groups that the job lacks, keeps each group's members
    // in step with the file, gives its users access to the database, and
    // stores the rights, all in one transaction that holds the job's groups
    // (an import into the same job from elsewhere waits for it): a failure
    // (a bad file, a name of a role outside the job or of an
    // administrators' group, a circle of groups, a refusal of the server,
    // an import that would leave the importing login no administrator or
    // take from him any right he held on the job) changes nothing and
    // throws VException with the reason. Returns how many elements of the
    // file could not be applied.
    static int Import(VdbDatabase &database, const QString &path);

    // The file's root element.
    static QString RootName() { return QStringLiteral("rights"); }
};
