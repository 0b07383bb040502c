#pragma once
#include <QString>

class VdbDatabase;

// Folders on disk that belong to a database. The root of a file database is
// its file without the extension ("/data/Lavori.db" gives "/data/Lavori"); a
// server database names its own in DatabaseInfo.DataPath. Every folder lies
// below the root; an empty text means "no folder".

QString VArchiviGetDatabaseAsRootPath(VdbDatabase *database);
// root/Backup/ and root/Recycled/Elaborati/, made on disk when missing;
// empty without a root or when the folder cannot be made.
QString VArchiviGetBackupPath(VdbDatabase *database);
QString VArchiviGetRecycledElaboratiPath(VdbDatabase *database);

// A document path made absolute against a folder: left as it is when it is
// absolute already ("/x", "D:\x", "\\server\x").
QString VArchiviGetFileAbsolutePath(const QString &folder, const QString &path);
// The part of the path after the folder when the path lies inside it;
// otherwise the path unchanged.
QString VArchiviGetFileRelativePath(const QString &folder, const QString &path);
