#pragma once
#include "dedezov_export.h"
#include <QString>

class VArchiviTable;
class VdbDatabase;

// Folders on disk that belong to a database. The root of a file database is
// its file without the extension ("/data/Lavori.db" gives "/data/Lavori"); a
// server database names its own in DatabaseInfo.DataPath. Every folder lies
// below the root; an empty text means "no folder".

DEDEZOV_EXPORT QString VArchiviGetDatabaseAsRootPath(VdbDatabase *database);

// root/Backup/ and root/Recycled/Elaborati/, made on disk when missing;
// empty without a root or when the folder cannot be made.
DEDEZOV_EXPORT QString VArchiviGetBackupPath(VdbDatabase *database);
DEDEZOV_EXPORT QString VArchiviGetRecycledElaboratiPath(VdbDatabase *database);
// The recycle folder of one archive: root/Recycled/Elaborati/"<id> - <name>"
// (name cleaned for file names); the folder part alone when the row is not
// loaded; empty for a null catalogue. The database form opens the live rows.
DEDEZOV_EXPORT QString VArchiviGetRecycledElaboratiPath(VArchiviTable *table, long id);
DEDEZOV_EXPORT QString VArchiviGetRecycledElaboratiPath(VdbDatabase *database, long id);

// The documents folder of an archive: root/Elaborati, then the cleaned
// catalogue path of the row (with `lavoro`, of the nearest type-250 row at
// or above it; root/Elaborati alone when there is none). Empty when the
// folder root/Elaborati cannot be made. The database form opens the live rows.
DEDEZOV_EXPORT QString VArchiviGetElaboratiPath(VArchiviTable *table, long id, int lavoro);
DEDEZOV_EXPORT QString VArchiviGetElaboratiPath(VdbDatabase *database, long id, int lavoro);

// A document path made absolute against a folder: left as it is when it is
// absolute already ("/x", "D:\x", "\\server\x").
DEDEZOV_EXPORT QString VArchiviGetFileAbsolutePath(const QString &folder, const QString &path);
// The same against the documents folder of an archive.
DEDEZOV_EXPORT QString VArchiviGetFileAbsolutePath(VdbDatabase *database, long id, const QString &path, int lavoro);
// The part of the path after the folder when the path lies inside it;
// otherwise the path unchanged.
DEDEZOV_EXPORT QString VArchiviGetFileRelativePath(const QString &folder, const QString &path);
// The same against the documents folder of an archive.
DEDEZOV_EXPORT QString VArchiviGetFileRelativePath(VdbDatabase *database, long id, const QString &path, int lavoro);
