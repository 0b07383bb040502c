#pragma once
#include <QDateTime>
#include <QString>

// The number and date services the criteria rely on, in one place.

// Tolerant equality of two doubles.
bool VFilterNumberEqual(double a, double b);
// -1, 0 or 1 comparing the days (local time) of two instants.
int VFilterCompareDate(const QDateTime &a, const QDateTime &b);
// A time of seconds since 1970 UTC as a local date and time.
QDateTime VFilterTimeToDate(qint64 time);
// The pattern numbers are shown and typed in.
QString VFilterNumberFormat();
// Reads a number typed by the user in that pattern ("1.234,5"; a lone "."
// is a decimal point); false when the text is no number.
bool VFilterParseNumber(const QString &text, double &value);
bool VFilterParseLong(const QString &text, qint32 &value);
// Reads a date typed by the user in the short date pattern; false when it
// is no date.
bool VFilterParseDate(const QString &text, QDateTime &value);
// A number and a date as the filters show them.
QString VFilterNumberText(double value);
QString VFilterDateText(const QDateTime &date);
