#include "VNumber.h"
#include "VNumberCreate.h"
#include "VNumberPattern_p.h"
#include "VfcChars_p.h"
#include "VfcText_p.h"

#include <cmath>
#include <limits>

namespace {

// A literal of the pattern that may be typed along with the number and is
// dropped: units and symbols, nothing a number is written with.
bool isDecoration(const QString &literal)
{
    // An empty literal is refused, as are those holding digits or number marks, since removing
    // them from typed text could eat part of the number.
    if (literal.isEmpty())
        return false;
    for (const QChar c : literal) {
        if (VfcIsAsciiDigit(c) || QStringView(u"+-,.%()").contains(c))
            return false;
    }
    return true;
}

// Removes the thousands separators of an integer part; false when they do not
// stand between whole groups of three.
bool dropGroups(QString &integer)
{
    const QStringList groups = integer.split(u'.');
    if (groups.size() == 1)
        return true;
    // The first group has one to three digits: "12.345" passes, "1234.567.890" and ".234.567" do
    // not.
    if (groups.first().isEmpty() || groups.first().size() > 3)
        return false;
    for (qsizetype i = 1; i < groups.size(); ++i) {
        if (groups.at(i).size() != 3)
            return false;
    }
    integer = groups.join(QString());
    return true;
}

// The digits and marks of a number, unsigned, to the C form "1234.5".
bool plainNumber(const QString &t, QString &out)
{
    if (t.isEmpty())
        return false;
    for (const QChar c : t) {
        if (!VfcIsAsciiDigit(c) && c != u',' && c != u'.')
            return false;
    }
    // A comma takes the decimal role, leaving dots as separators; a single dot without a comma is
    // the decimal point, so "1.234" becomes 1.234 but "1.234.567" becomes 1234567.
    const qsizetype commas = t.count(u','), dots = t.count(u'.');
    QString integer = t, decimals;
    bool point = false;
    if (commas > 1) {
        return false;
    } else if (commas == 1) {
        integer = t.left(t.indexOf(u','));
        decimals = t.mid(t.indexOf(u',') + 1);
        point = true;
    } else if (dots == 1) {
        integer = t.left(t.indexOf(u'.'));
        decimals = t.mid(t.indexOf(u'.') + 1);
        point = true;
    }
    // Refuses a dot after the comma ("1,234.5") and a mark with no digits at all (","). A missing
    // integer part is fine: ",5" becomes "0.5".
    if (decimals.contains(u'.') || !dropGroups(integer) || integer.size() + decimals.size() == 0)
        return false;
    out = (integer.isEmpty() ? QStringLiteral("0") : integer) + (point ? u'.' + decimals : QString());
    return true;
}

} // namespace

int VNumber(double value, const QString &pattern, QString &result, int *colour, VNumberInfo *info)
{
    result.clear();
    // On a 0 return the result is empty, but colour and info keep what they held.
    if (!std::isfinite(value))
        return 0;
    QList<VNumberSection> sections;
    if (!VNumberParseSections(pattern.isEmpty() ? VNumberNumber() : pattern, sections))
        return 0;
    bool minus = false;
    const VNumberSection &s = sections.at(VNumberChooseSection(value, sections, minus));
    result = VNumberRender(value, s);
    // The sign goes before everything the section rendered, including any leading symbol.
    if (minus)
        result.prepend(u'-');
    if (colour)
        *colour = s.colour;
    if (info)
        VNumberGetInfo(value, pattern.isEmpty() ? VNumberNumber() : pattern, *info);
    return 1;
}

QString VNumber(double value, const QString &pattern)
{
    QString result;
    VNumber(value, pattern, result);
    return result;
}

int VNumber(const QString &text, const QString &pattern, double &value)
{
    QList<VNumberSection> sections;
    // A pattern that cannot be read is replaced by the default one, so the text can still be read;
    // formatting returns 0 instead.
    if (!VNumberParseSections(pattern.isEmpty() ? VNumberNumber() : pattern, sections))
        VNumberParseSections(VNumberNumber(), sections);
    QString t = text;
    for (const auto &section : sections) {
        for (const auto &piece : section.pieces) {
            const QString literal = piece.text.trimmed();
            if (piece.kind == VNumberSection::Literal && isDecoration(literal))
                t.remove(literal);
        }
    }
    // Blanks go after the literals, because a literal with a blank inside would no longer match.
    // Inner blanks go too: "1 234" reads as 1234.
    t.removeIf([](QChar c) { return c.isSpace(); });
    bool negative = false;
    if (t.startsWith(u'(') && t.endsWith(u')')) {
        negative = true;
        t = t.mid(1, t.size() - 2);
    }
    if (t.startsWith(u'-') || t.startsWith(u'+')) {
        // A sign inside brackets combines with them: "(5)" is -5, but "(-5)" is 5.
        negative = negative != t.startsWith(u'-');
        t.remove(0, 1);
    } else if (t.endsWith(u'-')) {
        negative = !negative;
        t.chop(1);
    }
    int percent = 0;
    while (t.endsWith(u'%')) {
        ++percent;
        t.chop(1);
    }
    // Typed percent marks take the place of the pattern's count and are not added to it; "50%"
    // gives 0.5 even with a plain pattern.
    if (!percent)
        percent = sections.first().percent;
    QString plain;
    if (!plainNumber(t, plain))
        return 0;
    // Percentages shift in decimal, so "12,5" is exactly the double 0.125.
    if (percent)
        plain += QStringLiteral("e-%1").arg(2 * percent);
    bool ok = false;
    const double v = plain.toDouble(&ok);
    if (!ok || !std::isfinite(v))
        return 0;
    value = negative ? -v : v;
    return 1;
}

QString VNumberMessage(const QString &pattern)
{
    QList<VNumberSection> sections;
    const bool percent = VNumberParseSections(pattern, sections) && sections.first().percent > 0;
    QString example;
    // For a percent pattern 0.125 gives an example of 12.5 percent. When the pattern cannot be
    // read, the default pattern supplies the example.
    if (!VNumber(percent ? 0.125 : 1234.5, pattern, example))
        VNumber(1234.5, VNumberNumber(), example);
    return VfcText(200).arg(example);
}

QString VNumberLong(long value, int flag)
{
    // Unsigned negation: the smallest long has no positive counterpart.
    const unsigned long long magnitude =
        value < 0 ? 0ULL - static_cast<unsigned long long>(value) : static_cast<unsigned long long>(value);
    QString digits = QString::number(magnitude);
    if (flag) {
        // Working from the right keeps the remaining positions valid: 1234567 gets dots at 4 and
        // then 1, giving "1.234.567".
        for (int i = int(digits.size()) - 3; i > 0; i -= 3)
            digits.insert(i, u'.');
    }
    return value < 0 ? u'-' + digits : digits;
}

// Unlike the reader for doubles, a dot here is a thousands separator even when it stands alone:
// "1.234" is 1234.
int VNumberLong(const QString &text, long &value)
{
    const QString t = text.trimmed();
    int i = 0;
    bool negative = false;
    if (i < t.size() && (t.at(i) == u'-' || t.at(i) == u'+')) {
        negative = t.at(i) == u'-';
        ++i;
    }
    long long v = 0;
    int digits = 0;      // digits read
    int sinceDot = -1;   // digits since the last ".", -1 before any
    for (; i < t.size(); ++i) {
        const QChar c = t.at(i);
        if (c >= u'0' && c <= u'9') {
            v = v * 10 + (c.unicode() - u'0');
            // Testing after each digit keeps v from overflowing. The limit is one above the
            // largest qint32 so that "-2147483648" gets through; without its minus the range test
            // below refuses it.
            if (v > 2147483648LL)
                return 0;
            ++digits;
            if (sinceDot >= 0)
                ++sinceDot;
        } else if (c == u'.') {
            // Thousands separators only between whole groups of three.
            if (digits == 0 || (sinceDot >= 0 && sinceDot != 3) || (sinceDot < 0 && digits > 3))
                return 0;
            sinceDot = 0;
        } else {
            return 0;
        }
    }
    // The last group must be whole too: "1.23" and "1." are refused.
    if (digits == 0 || (sinceDot >= 0 && sinceDot != 3))
        return 0;
    if (negative)
        v = -v;
    if (v > std::numeric_limits<qint32>::max() || v < std::numeric_limits<qint32>::min())
        return 0;
    value = long(v);
    return 1;
}
