#pragma once
#include <QDateTime>
#include <QString>

// Date patterns: "gg"/"g" day, "MM"/"M" month, "MMM" and "MMMM" the Italian
// month name short and long, "aaaa"/"aa" year, "HH"/"H" and "hh"/"h" hours
// of 24, "mm"/"m" minutes, "ss"/"s" seconds; other characters as they stand.
// Dates are local times.

// Formats the date; returns 1, or 0 (result empty) for a null or invalid one.
int VDate(const QDateTime &time, const QString &pattern, QString &result);
QString VDate(const QDateTime &time, const QString &pattern);

// The short pattern "gg/MM/aaaa" and the long one "g MMMM aaaa".
QString VDateShort(int flag = 0);
QString VDateLong(int flag = 0);

// Compares the days only: -1, 0 (the same day) or 1.
int VDateCompareDate(const QDateTime &a, const QDateTime &b);

// Seconds since 1970-01-01 UTC to a local date and back. flag non-zero keeps
// the day only (midnight).
QDateTime VDateConvert(qint64 time, int flag = 0);
qint64 VDateConvert(const QDateTime &time);
