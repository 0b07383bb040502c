#pragma once
#include "vdb_export.h"
// Everything that is particular to the embedded engine (SQLite) lives here and
// in VdbEngine.cpp, so that a server back end can be added behind the same API.
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QSqlDatabase>
#include <QDateTime>

struct sqlite3;

namespace vdb_p {

// The raw handle under a QtSql connection of the SQLite driver, or null.
sqlite3 *handleOf(const QSqlDatabase &db);

// Registers UCase, LCase, a Unicode-aware UPPER and LOWER and the collation
// VNOCASE (all letters folded) on one connection.
void registerFunctions(sqlite3 *handle);

// Rewrites the layer's dialect for the engine: "SELECT TOP n ..." gets a
// LIMIT, "DROP INDEX t.i" and "ALTER TABLE t DROP CONSTRAINT i" drop the
// engine index of that table. Brackets and UCase are understood as they are.
QString translateSql(const QString &sql);

// Name of the engine index for index `index` of table `table` (index names
// are per table in the dialect, per database in the engine).
QString engineIndexName(const QString &table, const QString &index);

// A value as the engine stores it: dates as "YYYY-MM-DD HH:MM:SS" text in
// local time, booleans as 0 and 1; everything else as it is.
QVariant storageValue(const QVariant &value);

// Declared types of the result columns of a statement of the engine's
// dialect (empty for a column that is an expression); throws on a statement
// the engine refuses.
QStringList declaredTypes(sqlite3 *handle, const QString &sql);

// Copies a database file, as committed, through a reading connection of its
// own into a new file with the database file's mode (an older copy at the
// target is replaced). Throws VdbException on failure, leaving no copy.
void backupFileTo(const QString &sourcePath, const QString &targetPath);

// A column of a unique index as the engine's index holds it: NULL replaced
// by a value no column holds, so that two empty keys clash as on a server.
QString uniqueIndexColumn(const QString &quotedColumn);

// Name of the collation used for texts compared without regard to case.
inline constexpr const char *kNoCase = "VNOCASE";

} // namespace vdb_p

namespace vdb_p {
// A stored date ("YYYY-MM-DD HH:MM:SS", local time) as a QDateTime; invalid
// for NULL or unreadable text.
VDB_EXPORT QDateTime dateFromStorage(const QVariant &value);
}
