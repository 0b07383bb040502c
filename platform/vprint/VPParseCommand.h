#pragma once
#include "vprint_export.h"
#include <QString>

// Reading of print commands (the text of a key after its braces).

// Takes the next token off the front of the text and returns it: a name, one
// of the characters . ( ) ; and the double quote, or an empty text at the
// end. Blanks between tokens are skipped; a name runs to the next blank or
// punctuation character.
VPRINT_EXPORT QString VPParseCommand(QString &text);

// Reads a quoted string whose opening double quote has already been taken:
// the characters up to the closing quote, two double quotes standing for
// one. The text loses the string and its closing quote. False, with the text
// untouched, when the closing quote is missing.
VPRINT_EXPORT bool VPParseCommandString(QString &text, QString &value);
