#pragma once
#include "dedezov_export.h"
#include <QString>

class VdbDatabase;

// Rights of users and groups on the archives of a server database.
//
// Permission codes, in the order lists show them: create or copy into a
// folder, open, modify (rename, write), delete or move away, properties.
enum VArchiviPermissionCode {
    VArchiviPermissionModify = 1,
    VArchiviPermissionCreate = 2,
    VArchiviPermissionDelete = 3,
    VArchiviPermissionProperties = 4,
    VArchiviPermissionOpen = 5,
};

// Access values of a right: not set here (inherit), granted, denied.
enum VArchiviPermissionAccess {
    VArchiviAccessInherit = 0,
    VArchiviAccessGrant = 1,
    VArchiviAccessDeny = 2,
};

// Whether rights are in force on the database: only a server database
// (flag 0x40) with at least one row in DatabasePermission. The answer is
// kept for the life of the open connection; VArchiviPermissionInUseReset
// makes the next test ask the database again.
DEDEZOV_EXPORT bool VArchiviIsPermissionInUse(VdbDatabase *database);
DEDEZOV_EXPORT void VArchiviPermissionInUseReset(VdbDatabase *database);

// Non-zero when the current user holds the permission on the archive:
// 0 without a database, 1 when rights are not in use, 1 for an
// administrator or the archive's owner; otherwise the nearest row found for
// the user (before the user's groups, a deny among groups winning), walking
// up the catalogue from the archive, then the rows of the archive type.
// Only a grant allows. Component 0 stands for the whole archive.
// Database errors reach the caller as VdbException.
DEDEZOV_EXPORT int VArchiviPermission(VdbDatabase *database, long archiveType, long permission, long idArchivio, int component = 0);

// The "not allowed" message: the refusal text followed by the operation
// (a general text when the operation is null).
DEDEZOV_EXPORT void VArchiviPermissionShowMessage(const QString &operation = QString());
