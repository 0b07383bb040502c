#pragma once
#include "vfc_export.h"
#include <QString>

// Expressions are stored with "." as decimal point and shown to people with
// the decimal separator of their number pattern. Only marks inside numbers
// change; texts in double quotes (parameter names) are left alone. Both ","
// and "." count as decimal marks in a number, never as thousands separators.

// Stored form to the user's notation: "2.5*\"L.1\"" gives "2,5*\"L.1\"".
VFC_EXPORT QString VParserConvert(const QString &text, const QString &decimal, const QString &thousand);
// With the separators of the pattern's positive section.
VFC_EXPORT QString VParserConvert(const QString &text, const QString &pattern);
// The user's notation to the stored form: "2,5" gives "2.5".
VFC_EXPORT QString VParserPrint(const QString &text, const QString &decimal, const QString &thousand);
VFC_EXPORT QString VParserPrint(const QString &text, const QString &pattern);
