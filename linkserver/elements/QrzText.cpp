#include "QrzText_p.h"
#include <charconv>
#include <cmath>
#include <limits>
#include <string_view>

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

static bool isCSpace(QChar c)
{
    const char16_t u = c.unicode();
    return u == ' ' || (u >= '\t' && u <= '\r');
}

qint32 ToInt(QStringView text)
{
    qsizetype i = 0;
    const qsizetype n = text.size();
    while (i < n && isCSpace(text[i]))
        ++i;
    bool negative = false;
    if (i < n && (text[i] == u'+' || text[i] == u'-')) {
        negative = text[i] == u'-';
        ++i;
    }
    qint64 value = 0;
    constexpr qint64 limit = qint64(std::numeric_limits<qint32>::max()) + 1;
    for (; i < n && text[i] >= u'0' && text[i] <= u'9'; ++i) {
        value = value * 10 + (text[i].unicode() - u'0');
        if (value > limit)
            value = limit;
    }
    if (negative)
        return qint32(-value);
    return qint32(std::min<qint64>(value, std::numeric_limits<qint32>::max()));
}

double ToDouble(QStringView text)
{
    qsizetype i = 0;
    const qsizetype n = text.size();
    while (i < n && isCSpace(text[i]))
        ++i;
    // The number can only be made of ASCII; copy that run for from_chars.
    char buf[512];
    qsizetype len = 0;
    bool negative = false;
    if (i < n && (text[i] == u'+' || text[i] == u'-')) {
        negative = text[i] == u'-';
        ++i;
    }
    for (; i < n && len < qsizetype(sizeof buf) && text[i].unicode() < 0x80; ++i) {
        const char c = char(text[i].unicode());
        if (isCSpace(text[i]) || ((c == '+' || c == '-') && len == 0))
            break;
        buf[len++] = c;
    }
    double value = 0;
    const auto res = std::from_chars(buf, buf + len, value, std::chars_format::general);
    if (res.ec == std::errc::result_out_of_range) {
        // Like strtod: overflow gives HUGE_VAL, underflow gives 0.
        const std::string_view s(buf, size_t(len));
        const size_t e = s.find_first_of("eE");
        const bool tiny = e != std::string_view::npos && e + 1 < s.size() && s[e + 1] == '-';
        value = tiny ? 0.0 : HUGE_VAL;
    } else if (res.ec != std::errc()) {
        value = 0;
    }
    return negative ? -value : value;
}

QString FormatF(double value)
{
    if (std::isnan(value))
        return value < 0 || std::signbit(value) ? QStringLiteral("-nan") : QStringLiteral("nan");
    if (std::isinf(value))
        return value < 0 ? QStringLiteral("-inf") : QStringLiteral("inf");
    return QString::number(value, 'f', 6);
}

// 0x80..0x9F of the code page; 0 marks the five bytes it leaves undefined,
// which pass through as the control characters of the same value.
static const char16_t k1252High[32] = {
    0x20AC, 0, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0, 0x017D, 0,
    0, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0, 0x017E, 0x0178,
};

void Decode1252(const char *data, qsizetype size, QString &out)
{
    out.resize(size);
    char16_t *dst = reinterpret_cast<char16_t *>(out.data());
    for (qsizetype i = 0; i < size; ++i) {
        const uchar b = uchar(data[i]);
        // Latin-1 matches the code page except in 0x80..0x9F.
        dst[i] = (b & 0xE0) == 0x80 && k1252High[b - 0x80] ? k1252High[b - 0x80] : char16_t(b);
    }
}

void Encode1252(QStringView text, QByteArray &out)
{
    const qsizetype at = out.size();
    out.resize(at + text.size());
    char *dst = out.data() + at;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t u = text[i].unicode();
        // A character beyond the basic plane is one "?", not two.
        if (QChar::isHighSurrogate(u) && i + 1 < text.size() && QChar::isLowSurrogate(text[i + 1].unicode()))
            ++i;
        char b = '?';
        if (u < 0x80 || (u >= 0xA0 && u < 0x100)) {
            b = char(u);
        } else if (u < 0xA0) {
            // Only the five undefined bytes stand for themselves.
            if (!k1252High[u - 0x80])
                b = char(u);
        } else {
            for (int i = 0; i < 32; ++i)
                if (k1252High[i] == u) {
                    b = char(0x80 + i);
                    break;
                }
        }
        *dst++ = b;
    }
    out.resize(dst - out.data());
}

} // namespace QrzText
