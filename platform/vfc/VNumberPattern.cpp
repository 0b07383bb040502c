/*
 * Splits a number pattern into sections of literal pieces and digit markers, and writes a value's
 * digits through one of them. VNumberParseSections fills a list of one to three sections by
 * calling VNumberParseSection, which moves the position from one ";" to the next.
 * VNumberChooseSection then picks the section for a value, and VNumberRender gives that section's
 * text without a sign, so the caller must put the "-" when minus comes back true. Choosing and
 * rendering scale and round the value in the same way, so with a single section the sign agrees
 * with the digits shown.
 */
#include "VNumberPattern_p.h"
#include "VNumberRound.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <string>

namespace {

int colourByName(const QString &name)
{
    static const char *const names[] = {"Nero", "Blu", "Ciano", "Verde", "Magenta", "Rosso", "Bianco", "Giallo"};
    for (int i = 0; i < 8; ++i) {
        if (name.compare(QLatin1String(names[i]), Qt::CaseInsensitive) == 0)
            return i + 1;
    }
    return 0;
}

bool isPlaceholder(QChar c) { return c == u'0' || c == u'#'; }

void appendLiteral(VNumberSection &s, const QString &text)
{
    if (!s.pieces.isEmpty() && s.pieces.last().kind == VNumberSection::Literal)
        s.pieces.last().text += text;
    else
        s.pieces.append(VNumberSection::Piece{VNumberSection::Literal, text});
}

// value * 100^percent, shifted in decimal: 0.02345 becomes 2.345, where a
// binary product would give 2.3449999999999998 and round the wrong way.
double scaled(double value, int percent)
{
    if (percent <= 0 || value == 0 || !std::isfinite(value))
        return value;
    char buf[64];
    const auto res = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::scientific);
    std::string text(buf, res.ptr);
    const size_t e = text.find('e');
    // 0.02345 is written "2.345e-02"; one percent sign adds 2 to the exponent, and "2.345e0" reads
    // back as 2.345.
    const long exponent = std::strtol(text.c_str() + e + 1, nullptr, 10) + 2L * percent;
    text = text.substr(0, e) + "e" + std::to_string(exponent);
    double result = value;
    std::from_chars(text.data(), text.data() + text.size(), result, std::chars_format::scientific);
    return result;
}

} // namespace

bool VNumberParseSection(const QString &pattern, int &pos, VNumberSection &section)
{
    // Work goes into locals until the end, so a failed parse leaves pos and section as the caller
    // passed them.
    VNumberSection s;
    const int n = int(pattern.size());
    int p = pos;
    if (p < n && pattern.at(p) == u';')
        ++p;
    bool integerStarted = false; // an Integer piece was placed
    bool zeroSeen = false;
    while (p < n && pattern.at(p) != u';') {
        const QChar c = pattern.at(p);
        if (c == u'"') {
            // The quoted text is taken in one step, so a ";" inside quotes does not end the
            // section.
            const int end = int(pattern.indexOf(u'"', p + 1));
            if (end < 0)
                return false;
            appendLiteral(s, pattern.mid(p + 1, end - p - 1));
            p = end + 1;
        } else if (c == u'[') {
            const int end = int(pattern.indexOf(u']', p + 1));
            if (end < 0)
                return false;
            s.colour = colourByName(pattern.mid(p + 1, end - p - 1));
            if (!s.colour)
                return false;
            p = end + 1;
        } else if (c == u'*') {
            // The fill character fills a field width; with none it adds nothing.
            if (p + 1 < n)
                s.fill = pattern.at(p + 1);
            p += 2;
        } else if (c == u'%') {
            ++s.percent;
            appendLiteral(s, QStringLiteral("%"));
            ++p;
        } else if (isPlaceholder(c)) {
            if (!s.hasDecimal) {
                // Only the first placeholder sets a marker, so all the integer digits come out
                // there: 1234 in "00-00" gives "1234-".
                if (!integerStarted) {
                    s.pieces.append(VNumberSection::Piece{VNumberSection::Integer, QString()});
                    integerStarted = true;
                }
                ++s.integerPlaces;
                zeroSeen = zeroSeen || c == u'0';
                if (zeroSeen)
                    ++s.integerMin;
            } else {
                ++s.decimalPlaces;
                if (c == u'0')
                    s.decimalMin = s.decimalPlaces;
            }
            ++p;
        } else if (c == u',' && !s.hasDecimal) {
            s.hasDecimal = true;
            s.pieces.append(VNumberSection::Piece{VNumberSection::Decimal, QString()});
            ++p;
        } else if (c == u'.' && !s.hasDecimal && p > 0 && isPlaceholder(pattern.at(p - 1)) && p + 1 < n
                   && isPlaceholder(pattern.at(p + 1))) {
            // The "." counts as grouping only between two placeholders before the decimal
            // separator; elsewhere it falls to the literals below.
            s.grouping = true;
            ++p;
        } else {
            appendLiteral(s, QString(c));
            ++p;
        }
    }
    pos = p;
    section = std::move(s);
    return true;
}

bool VNumberParseSections(const QString &pattern, QList<VNumberSection> &sections)
{
    sections.clear();
    int pos = 0;
    const int n = int(pattern.size());
    // The body runs at least once, so even an empty pattern yields one section and
    // sections.first() is valid when choosing. "0;" yields two, the second empty; what follows a
    // third section is not read.
    do {
        VNumberSection s;
        if (!VNumberParseSection(pattern, pos, s))
            return false;
        sections.append(std::move(s));
    } while (sections.size() < 3 && pos < n);
    return true;
}

int VNumberChooseSection(double value, const QList<VNumberSection> &sections, bool &minus)
{
    minus = false;
    const VNumberSection &positive = sections.first();
    // The sign is that of the value as the positive section rounds it, so
    // that -0.004 shown with two decimals is zero, not "-0,00".
    const double shown = VNumberRound(scaled(value, positive.percent), positive.decimalPlaces, 5);
    if (shown == 0)
        return sections.size() >= 3 ? 2 : 0;
    if (shown > 0)
        return 0;
    if (sections.size() >= 2)
        return 1;
    minus = true;
    return 0;
}

QString VNumberRender(double value, const VNumberSection &s)
{
    const double v = VNumberRound(std::fabs(scaled(value, s.percent)), s.decimalPlaces, 5);
    char buf[400];
    // Beyond 40 decimals a double has nothing left to show: pad with zeros.
    const int precision = std::min(s.decimalPlaces, 40);
    // The largest double has 309 integer digits, so with the point and 40 decimals the text fits
    // in buf.
    const auto res = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::fixed, precision);
    const QString fixed = QString::fromLatin1(buf, int(res.ptr - buf));
    const int dot = int(fixed.indexOf(u'.'));
    QString integer = dot < 0 ? fixed : fixed.left(dot);
    QString decimals = dot < 0 ? QString() : fixed.mid(dot + 1);
    // Optional places lose their trailing zeros: 1.5 in "0,0##" is printed as "1.500" and shows
    // "1,5".
    while (decimals.size() > s.decimalMin && decimals.endsWith(u'0'))
        decimals.chop(1);
    if (decimals.size() < s.decimalMin)
        decimals.append(QString(s.decimalMin - decimals.size(), u'0'));
    // A lone zero is dropped and comes back only through integerMin, so 0.5 gives ",5" in "#,##"
    // and "0,5" in "0,##".
    if (integer == QLatin1String("0"))
        integer.clear();
    if (integer.size() < s.integerMin)
        integer.prepend(QString(s.integerMin - integer.size(), u'0'));
    // Dots go in from the right, after the zero padding, so padded zeros are grouped too: 12 in
    // "0.000" gives "0.012".
    if (s.grouping) {
        for (int i = int(integer.size()) - 3; i > 0; i -= 3)
            integer.insert(i, u'.');
    }
    QString out;
    bool integerPlaced = false;
    for (const auto &piece : s.pieces) {
        switch (piece.kind) {
        case VNumberSection::Literal: out += piece.text; break;
        case VNumberSection::Integer:
            out += integer;
            integerPlaced = true;
            break;
        case VNumberSection::Decimal:
            if (!integerPlaced)
                out += integer; // ",00": the integer digits still show
            integerPlaced = true;
            // With no decimals left the separator goes as well: 3 in "0,##" shows "3".
            if (!decimals.isEmpty())
                out += u',' + decimals;
            break;
        }
    }
    return out;
}
