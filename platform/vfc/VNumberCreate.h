#pragma once
#include "vfc_export.h"
#include <QString>

// Builders of number patterns (the grammar is in VNumber.h) and the user's
// defaults. The program shows numbers the Italian way: "," for decimals, "."
// for thousands, two decimals.

// Any argument outside its range (such as -2147483648) asks for the default.
constexpr long VNumberDefault = -2147483647L - 1;

// Settings from which VNumberCreate builds a pattern.
struct VFC_EXPORT VNumberCreateInfo {
    long kind = 0;           // 0 number, 1 currency
    long grouping = 1;       // non-zero: thousands separators
    long leadingZero = 1;    // non-zero: "0" before the decimal separator
    long digits = 2;         // decimals always shown
    long optionalDigits = 0; // further decimals shown when significant
    QString symbol;          // put before the number with a blank ("€")
};

// digits: decimals always shown (0..30, else the default); grouping: 0 no
// thousands separator, else one (default: one); optionalDigits: decimals
// shown when significant; leadingZero: 0 leaves "0,5" as ",5".
// VNumberNumber() is "#.##0,00"; VNumberNumber(VNumberDefault, 0) "0,00".
VFC_EXPORT QString VNumberNumber(long digits = VNumberDefault, long grouping = VNumberDefault,
                      long optionalDigits = 0, long leadingZero = VNumberDefault);
// The currency pattern: "€ #.##0,00".
VFC_EXPORT QString VNumberCurrency();
VFC_EXPORT QString VNumberCreate(const VNumberCreateInfo &info);

// Defaults of number kind 0 (numbers) and 1 (currency).
VFC_EXPORT VNumberCreateInfo VNumberDefaultCreateInfo(long kind = 0);
VFC_EXPORT long VNumberDefaultDigits(long kind = 0);
VFC_EXPORT QString VNumberDefaultDecimal(long kind = 0);
VFC_EXPORT QString VNumberDefaultThousand(long kind = 0);
