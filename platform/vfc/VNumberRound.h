#pragma once
#include "vfc_export.h"
#include <QString>

// Rounding of doubles in decimal, on the shortest decimal form of the value,
// so that 2.345 to two decimals gives 2.35 (and -2.345 gives -2.35).
//
// digits: the decimals kept (negative: tens, hundreds, ...).
// rounding: the first dropped digit from which the value moves away from
// zero; 5 is half away from zero, 1..9 likewise with their threshold, 0 (or
// below) moves away on any dropped digit, 10 and more cut the digits off.
VFC_EXPORT double VNumberRound(double value, long digits, long rounding = 5);

// Rounds with the digits of the pattern's section for this value (see
// VNumber.h); an unreadable pattern keeps two decimals.
VFC_EXPORT double VNumberRound(double value, const QString &pattern);

// Tolerant equality of doubles: equal to about ten significant digits.
VFC_EXPORT bool VNumberEqual(double a, double b);
VFC_EXPORT bool VNumberIsZero(double value);
