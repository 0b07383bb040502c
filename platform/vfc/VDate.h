#pragma once
#include "vfc_export.h"
#include <QDateTime>
#include <QString>

// Date patterns: "gg"/"g" day, "MM"/"M" month, "MMM" and "MMMM" the Italian
// month name short and long, "aaaa"/"aa" year, "HH"/"H" and "hh"/"h" hours
// of 24, "mm"/"m" minutes, "ss"/"s" seconds; other characters as they stand.
// Dates are local times.

// Formats the date; returns 1, or 0 (result empty) for a null or invalid one.
VFC_EXPORT int VDate(const QDateTime &time, const QString &pattern, QString &result);
VFC_EXPORT QString VDate(const QDateTime &time, const QString &pattern);

// Reads a date typed in the order of the pattern's fields: numbers of one or
// two digits (years of two or four; 30..99 are 1930..1999, 0..29 are
// 2000..2029), Italian month names in full or by their first three letters,
// any of "/", "-", ".", ":" or a blank where the pattern has a separator
// (a blank of the pattern may also be left out).
// Time fields at the end may be left out (midnight). A pattern without a day,
// month or year takes the 1st, January or the current year; one with no date
// fields at all gives a time of 1899-12-30. Returns 1, or 0 leaving value as
// it was when the text is empty, not in the pattern or no real date.
VFC_EXPORT int VDate(const QString &text, const QString &pattern, QDateTime &value);
// The text shown when a typed date cannot be read, with an example in the
// pattern.
VFC_EXPORT QString VDateMessage(const QString &pattern = QString());

// The short pattern "gg/MM/aaaa" and the long one "g MMMM aaaa".
VFC_EXPORT QString VDateShort(int flag = 0);
VFC_EXPORT QString VDateLong(int flag = 0);

// Compares the days only: -1, 0 (the same day) or 1.
VFC_EXPORT int VDateCompareDate(const QDateTime &a, const QDateTime &b);

// Seconds since 1970-01-01 UTC to a local date and back. flag non-zero keeps
// the day only (midnight).
VFC_EXPORT QDateTime VDateConvert(qint64 time, int flag = 0);
VFC_EXPORT qint64 VDateConvert(const QDateTime &time);
