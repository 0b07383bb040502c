#pragma once
#include "vfc_export.h"
#include "VNumberInfo.h"

#include <QString>

// Number patterns, as archives store them for amounts and quantities.
//
// Up to three sections separated by ";": positive, negative, zero; without a
// negative section a negative number gets "-" before the positive form. In
// a section: "0" a digit always shown, "#" a digit shown only when
// significant, "," the decimal separator, "." the thousands separator
// (between digit placeholders), "%" scales by 100 and shows "%", "*x" a fill
// character (with no field width it adds nothing), "[Name]" a colour (Nero,
// Blu, Ciano, Verde, Magenta, Rosso, Bianco, Giallo), text in double quotes,
// any other character as it is. Values are rounded half away from zero in
// decimal. Output never depends on the process locale.

// Formats the value; returns 1, or 0 (result empty) when the pattern cannot
// be read or the value is not finite. An empty pattern is VNumberNumber().
// colour and info, when given, receive the section's colour and information.
VFC_EXPORT int VNumber(double value, const QString &pattern, QString &result, int *colour = nullptr,
            VNumberInfo *info = nullptr);
VFC_EXPORT QString VNumber(double value, const QString &pattern);

// Reads a number as the user types it for the pattern: its own literal texts
// ("€", units), blanks and a sign before, after or around it in brackets may
// come with it. "," is the decimal separator and "." separates thousands,
// except that a single "." with no "," is a decimal point too (so "2.5" is
// two and a half, "1.234,5" and "1.234.567" have thousands). For a percent
// pattern the text is the percentage, with or without "%" ("12,5" gives
// 0.125). Returns 1, or 0 leaving value as it was when the text is empty or
// no number.
VFC_EXPORT int VNumber(const QString &text, const QString &pattern, double &value);
// The text shown when a typed number cannot be read, with an example in the
// pattern.
VFC_EXPORT QString VNumberMessage(const QString &pattern = QString());

// Whole numbers: flag non-zero groups thousands with ".".
VFC_EXPORT QString VNumberLong(long value, int flag = 0);
// Reads a whole number ("-1234", "1.234"); returns 1, or 0 leaving value as
// it was when the text is no whole number of 32 bits.
VFC_EXPORT int VNumberLong(const QString &text, long &value);
