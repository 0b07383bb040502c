/*
 * Changes the decimal marks of an expression between the stored "." and the separator shown to the
 * user. Both directions run through replaceMarks and differ only in the mark written; the
 * overloads taking a pattern first get its separator from positiveDecimal. The thousand argument
 * is not read.
 */
#include "VParserConvert.h"
#include "VNumberInfo.h"
#include "VfcChars_p.h"

namespace {

// Rewrites each decimal mark that belongs to a number (a digit beside it,
// outside double quotes) as `mark`.
QString replaceMarks(const QString &text, const QString &from, const QString &mark)
{
    const QChar extra = from.isEmpty() ? QChar(u',') : from.at(0);
    QString out;
    out.reserve(text.size());
    bool quoted = false;
    bool inName = false; // a bare name such as a function keeps its characters
    for (int i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (c == u'"')
            quoted = !quoted;
        // One neighbouring digit is enough, so "2." and ",5" change too. A mark right after a name
        // stays: in "a1.5" the 1 still belongs to the name.
        if (!quoted && (c == u',' || c == u'.' || c == extra) && !inName) {
            const bool digitBefore = i > 0 && VfcIsAsciiDigit(text.at(i - 1));
            const bool digitAfter = i + 1 < text.size() && VfcIsAsciiDigit(text.at(i + 1));
            if (digitBefore || digitAfter) {
                out += mark;
                continue;
            }
        }
        if (!quoted)
            inName = c.isLetter() || c == u'_' || (inName && c.isLetterOrNumber());
        out += c;
    }
    return out;
}

QString positiveDecimal(const QString &pattern)
{
    VNumberInfo info;
    // When the pattern cannot be read, info keeps its default ",".
    VNumberGetInfo(pattern, info);
    return info.decimal;
}

} // namespace

QString VParserConvert(const QString &text, const QString &decimal, const QString &)
{
    return replaceMarks(text, decimal, decimal.isEmpty() ? QStringLiteral(",") : decimal);
}

QString VParserConvert(const QString &text, const QString &pattern)
{
    return VParserConvert(text, positiveDecimal(pattern), QString());
}

QString VParserPrint(const QString &text, const QString &decimal, const QString &)
{
    return replaceMarks(text, decimal, QStringLiteral("."));
}

QString VParserPrint(const QString &text, const QString &pattern)
{
    return VParserPrint(text, positiveDecimal(pattern), QString());
}
