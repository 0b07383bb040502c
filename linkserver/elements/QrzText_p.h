#pragma once
// Small text helpers shared by the readers of the exchange file. They follow
// the C library's forgiving conversions, which the add-in's files rely on:
// malformed numbers read as 0, never as an error.
#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringView>

namespace QrzText {

// Splits at `delim` the way strtok does: a run of delimiters is one
// separator and delimiters at either end are ignored, so no piece is empty.
QList<QStringView> Tokens(QStringView text, QChar delim);

// atoi: leading white space, optional sign, digits; stops at the first other
// character; out-of-range values saturate instead of wrapping.
qint32 ToInt(QStringView text);

// atof: leading white space, then the longest decimal number in C notation
// (exponent, inf and nan included); 0 when there is none.
double ToDouble(QStringView text);

// A number in C notation with six decimals ("%f"), whatever the locale.
QString FormatF(double value);

// Windows-1252 bytes to text and back; a character the code page lacks is
// written as "?".
QString Decode1252(const char *data, qsizetype size);
void Encode1252(QStringView text, QByteArray &out);

} // namespace QrzText
