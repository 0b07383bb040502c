#pragma once
#include <QDateTime>
#include <QString>

class VdbDatabase;

// Values written as SQL text. Prefer bound values ("?" and a value list):
// these remain for numbers and fixed texts of the program.
// A text with its single quotes doubled (the caller writes the enclosing quotes).
QString VdbSQL(const QString &text);
// A boolean literal: 1 for any non-zero value, else 0.
QString VdbSQL(int value);
QString VdbSQL(bool value);
// A number in the C locale.
QString VdbSQL(double value);
// A date literal in quotes, "NULL" for an invalid date.
QString VdbSQL(const VdbDatabase *database, const QDateTime &date, int = 0, int = 0);

// Joins two conditions with AND, skipping empty parts; a part holding OR is
// put in parentheses so that it keeps its meaning.
void VdbFilterAdd(QString &filter, const QString &add);
