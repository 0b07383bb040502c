#pragma once
#include "vdb_export.h"
// How values are kept, the same on every engine.
#include <QDateTime>
#include <QString>
#include <QVariant>

namespace vdb_p {

// Name of the engine index for index `index` of table `table` (index names
// are per table in the dialect, per database in the engines).
QString engineIndexName(const QString &table, const QString &index);

// A column of a unique index as the file engine's index holds it: NULL
// replaced by a value no column holds, so that two empty keys clash as on a
// server. The server's dialect reads the form as the column itself (its
// unique indexes compare NULLs as equal by themselves), so a condition
// written this way suits both engines.
QString uniqueIndexColumn(const QString &quotedColumn);

// A value as the engines store it: dates as "YYYY-MM-DD HH:MM:SS" text in
// local time, booleans as 0 and 1; everything else as it is.
QVariant storageValue(const QVariant &value);

// Name of the collation (file engine) or type (server) of texts compared
// without regard to case.
inline constexpr const char *kNoCase = "VNOCASE";

} // namespace vdb_p

namespace vdb_p {
// A stored date ("YYYY-MM-DD HH:MM:SS", local time) as a QDateTime; invalid
// for NULL or unreadable text.
VDB_EXPORT QDateTime dateFromStorage(const QVariant &value);
}
