#pragma once
#include <QString>

// Rewrites of the layer's dialect that every engine needs.
namespace vdb_p {

// Every "SELECT [DISTINCT] TOP n" becomes a LIMIT at the end of that
// SELECT's own scope (the closing parenthesis of a subquery or the end);
// a TOP inside a quoted text or name is left alone.
QString rewriteTop(QString sql);

// "DROP INDEX t.i" and "ALTER TABLE t DROP CONSTRAINT i" (the whole
// statement): true with the table and index names, brackets removed.
bool matchDropIndex(const QString &sql, QString &table, QString &index);

} // namespace vdb_p
