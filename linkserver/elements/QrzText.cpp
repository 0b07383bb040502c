#include "QrzText_p.h"
#include <charconv>
#include <clocale>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <string>
#include <string_view>

#include <locale.h>

namespace QrzText {

QList<QStringView> Tokens(QStringView text, QChar delim)
{
    QList<QStringView> out;
    qsizetype i = 0;
    const qsizetype n = text.size();
    while (i < n) {
        while (i < n && text[i] == delim)
            ++i;
        const qsizetype start = i;
        while (i < n && text[i] != delim)
            ++i;
        if (i > start)
            out.append(text.mid(start, i - start));
    }
    return out;
}

// The conversions below read code units: UTF-16 of a text, or the
// Windows-1252 bytes of a line as read (whose units from 0x80 up decode to
// characters from U+0080 up, so neither form holds a number's character or
// a blank there, and both convert alike).
template<typename Unit>
static bool isCSpace(Unit c)
{
    const auto u = static_cast<unsigned>(c);
    return u == ' ' || (u >= '\t' && u <= '\r');
}

template<typename Unit>
static qint32 toInt(const Unit *text, qsizetype n)
{
    qsizetype i = 0;
    while (i < n && isCSpace(text[i]))
        ++i;
    bool negative = false;
    if (i < n && (text[i] == '+' || text[i] == '-')) {
        negative = text[i] == '-';
        ++i;
    }
    qint64 value = 0;
    constexpr qint64 limit = qint64(std::numeric_limits<qint32>::max()) + 1;
    for (; i < n && text[i] >= '0' && text[i] <= '9'; ++i) {
        value = value * 10 + (text[i] - '0');
        if (value > limit)
            value = limit;
    }
    if (negative)
        return qint32(-value);
    return qint32(std::min<qint64>(value, std::numeric_limits<qint32>::max()));
}

qint32 ToInt(QStringView text)
{
    return toInt(text.utf16(), text.size());
}

qint32 ToInt(QByteArrayView line)
{
    return toInt(reinterpret_cast<const unsigned char *>(line.data()), line.size());
}

// A hexadecimal number ("0x1A", "0x1.8p3"), which atof reads and from_chars
// does not: the C library's own conversion, in the "C" locale whatever the
// process's locale is.
static double hexToDouble(const char *s, qsizetype len)
{
    static const locale_t c = newlocale(LC_ALL_MASK, "C", locale_t(nullptr));
    const std::string text(s, size_t(len));
    return strtod_l(text.c_str(), nullptr, c);
}

template<typename Unit>
static double toDouble(const Unit *text, qsizetype n)
{
    qsizetype i = 0;
    while (i < n && isCSpace(text[i]))
        ++i;
    // The number can only be made of ASCII; copy that run for from_chars.
    char buf[512];
    qsizetype len = 0;
    bool negative = false;
    if (i < n && (text[i] == '+' || text[i] == '-')) {
        negative = text[i] == '-';
        ++i;
    }
    for (; i < n && len < qsizetype(sizeof buf) && unsigned(text[i]) < 0x80; ++i) {
        const char c = char(text[i]);
        if (isCSpace(text[i]) || ((c == '+' || c == '-') && len == 0))
            break;
        buf[len++] = c;
    }
    double value = 0;
    if (SimpleDecimal(buf, len, value))
        return negative ? -value : value;
    if (len > 1 && buf[0] == '0' && (buf[1] == 'x' || buf[1] == 'X'))
        return negative ? -hexToDouble(buf, len) : hexToDouble(buf, len);
    const auto res = std::from_chars(buf, buf + len, value, std::chars_format::general);
    if (res.ec == std::errc::result_out_of_range) {
        // Like strtod: overflow gives HUGE_VAL, underflow gives 0.
        const std::string_view s(buf, size_t(len));
        const size_t e = s.find_first_of("eE");
        const bool tiny = e != std::string_view::npos && e + 1 < s.size() && s[e + 1] == '-';
        value = tiny ? 0.0 : HUGE_VAL;
    } else if (res.ec != std::errc()) {
        return 0.0; // nothing read: like atof, +0 whatever the sign
    }
    return negative ? -value : value;
}

double ToDouble(QStringView text)
{
    return toDouble(text.utf16(), text.size());
}

double ToDouble(QByteArrayView line)
{
    return toDouble(reinterpret_cast<const unsigned char *>(line.data()), line.size());
}

int CompareNoCase(QStringView a, QStringView b)
{
    const qsizetype n = std::min(a.size(), b.size());
    const char16_t *pa = a.utf16();
    const char16_t *pb = b.utf16();
    for (qsizetype i = 0; i < n; ++i) {
        char16_t x = pa[i];
        char16_t y = pb[i];
        if (x >= 0x80 || y >= 0x80) // Unicode folding from here on; what came before is equal and plain
            return a.sliced(i).compare(b.sliced(i), Qt::CaseInsensitive);
        if (x >= u'A' && x <= u'Z')
            x += 0x20;
        if (y >= u'A' && y <= u'Z')
            y += 0x20;
        if (x != y)
            return int(x) - int(y);
    }
    return a.size() == b.size() ? 0 : (a.size() < b.size() ? -1 : 1);
}

QString FormatF(double value)
{
    if (std::isnan(value))
        return value < 0 || std::signbit(value) ? QStringLiteral("-nan") : QStringLiteral("nan");
    if (std::isinf(value))
        return value < 0 ? QStringLiteral("-inf") : QStringLiteral("inf");
    return QString::number(value, 'f', 6);
}

} // namespace QrzText
