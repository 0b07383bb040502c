#pragma once
#include "dedezov_export.h"
#include <QString>
#include <QStringList>

// Numbers in words, as amounts are written out on cheques and contracts: the
// integer part as one run of words without blanks, then "/" and the decimal
// digits as figures ("milleduecentotrentaquattro/50"). The number of decimals
// comes from the number pattern the value is shown with.
//
// Languages: 0 Italian, 1 English, 2 French, 3 German; any other code takes
// the Italian words without any language's joining rules. syllableMarks
// takes the Italian words with "~" before every syllable (for texts that may
// be broken across lines) and the marked minus word for every language.
//
// From 10^12 up the words are "thousands of billions" ("millemiliardi",
// "duemilamiliardi"), since the word tables stop at billions.
DEDEZOV_EXPORT QString VDoubleLettersMultiLanguage(double value, const QString &pattern, unsigned char language,
                                    int syllableMarks);
// The Italian text.
DEDEZOV_EXPORT QString VDoubleLetters(double value, const QString &pattern, int syllableMarks);
// The text once per language named in languages ("Inglese" English,
// "Francese" French, "Tedesco" German, anything else Italian, compared
// without regard to case), joined by CR LF; null or empty: Italian alone.
DEDEZOV_EXPORT QString VDoubleLetters(double value, const QString &pattern, const QStringList *languages, int syllableMarks);
