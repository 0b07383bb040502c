#pragma once
#include "vdb_export.h"
#include <QDateTime>
#include <QString>

class VdbDatabase;

// Values written as SQL text. Prefer bound values ("?" and a value list):
// these remain for numbers and fixed texts of the program.
// A text with its single quotes doubled (the caller writes the enclosing quotes).
VDB_EXPORT QString VdbSQL(const QString &text);
// A boolean literal: 1 for any non-zero value, else 0.
VDB_EXPORT QString VdbSQL(int value);
VDB_EXPORT QString VdbSQL(bool value);
// A number in the C locale.
VDB_EXPORT QString VdbSQL(double value);
// A date literal in quotes, "NULL" for an invalid date.
VDB_EXPORT QString VdbSQL(const VdbDatabase *database, const QDateTime &date, int = 0, int = 0);

// A name of the program as an identifier: bracketed part by part ("A.Col"
// gives "[A].[Col]"); a name already in brackets is left as it is. Only the
// program's own names go here, never user text.
VDB_EXPORT QString VdbName(const QString &name);

// A number column of a unique index written as the index holds it, for
// conditions meant to use that index: on the embedded engine a unique index
// keeps NULL as a value of its own, so "[Col]=?" alone cannot use it and
// reads the whole table. A program's own name only, as for VdbName.
VDB_EXPORT QString VdbUniqueKeyColumn(const QString &column);

// Finding a word anywhere in a text: the condition "<expression> LIKE ?"
// with its escape clause, and the bound value for the word. "%", "_" and
// the escape character in the word stand for themselves on both engines
// (a server's LIKE would otherwise take "\\" as its escape).
VDB_EXPORT QString VdbLikeCondition(const QString &expression);
VDB_EXPORT QString VdbLikeContains(const QString &word);

// Joins two conditions with AND, skipping empty parts; a part holding OR is
// put in parentheses so that it keeps its meaning.
VDB_EXPORT void VdbFilterAdd(QString &filter, const QString &add);
