#pragma once
#include "lumolink_export.h"
// Small text helpers shared by the readers of the exchange file. They follow
// the C library's forgiving conversions, which the add-in's files rely on:
// malformed numbers read as 0, never as an error.
#include <QByteArray>
#include <QByteArrayView>
#include <QList>
#include <QString>
#include <QStringView>
#include <cstring>

namespace QrzText {

// Splits at `delim` the way strtok does: a run of delimiters is one
// separator and delimiters at either end are ignored, so no piece is empty.
LUMOLINK_EXPORT QList<QStringView> Tokens(QStringView text, QChar delim);

// The same splitting one piece at a time, without building a list; also
// over a line's bytes, whose ASCII marks stand where the decoded text has
// them.
template<typename View, typename Char>
class BasicSplitter {
public:
    BasicSplitter(View text, Char delim) : m_text(text), m_delim(delim) {}
    bool Next(View &piece)
    {
        const qsizetype n = m_text.size();
        while (m_pos < n && m_text[m_pos] == m_delim)
            ++m_pos;
        if (m_pos >= n)
            return false;
        const qsizetype start = m_pos;
        while (m_pos < n && m_text[m_pos] != m_delim)
            ++m_pos;
        piece = m_text.sliced(start, m_pos - start);
        return true;
    }

private:
    View m_text;
    Char m_delim;
    qsizetype m_pos = 0;
};
using Splitter = BasicSplitter<QStringView, QChar>;
using ByteSplitter = BasicSplitter<QByteArrayView, char>;

// The first N pieces, and how many there are in all.
template<int N>
struct Fields {
    QStringView at[N];
    int count = 0;
};

template<int N>
Fields<N> Split(QStringView text, QChar delim)
{
    Fields<N> f;
    Splitter s(text, delim);
    QStringView piece;
    while (s.Next(piece)) {
        if (f.count < N)
            f.at[f.count] = piece;
        ++f.count;
    }
    return f;
}

// atoi: leading white space, optional sign, digits; stops at the first other
// character; out-of-range values saturate instead of wrapping.
LUMOLINK_EXPORT qint32 ToInt(QStringView text);
// The same for a line's Windows-1252 bytes as read: the number the
// decoded line gives.
LUMOLINK_EXPORT qint32 ToInt(QByteArrayView line);

// atof: leading white space, then the longest number in C notation
// (exponent, hexadecimal, inf and nan included); 0 when there is none.
LUMOLINK_EXPORT double ToDouble(QStringView text);
LUMOLINK_EXPORT double ToDouble(QByteArrayView line);

// Digits with an optional decimal part, at most 15 digits in all and no
// exponent (nor hexadecimal): such a number is an exact integer over an exact power of ten, and
// that one division rounds as the full conversion does. False for the rest.
inline bool SimpleDecimal(const char *s, qsizetype len, double &value)
{
    static constexpr double kPow10[16] = {1e0, 1e1, 1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                          1e8, 1e9, 1e10, 1e11, 1e12, 1e13, 1e14, 1e15};
    const auto digit = [&](qsizetype i) { return i < len && s[i] >= '0' && s[i] <= '9'; };
    quint64 mantissa = 0;
    int digits = 0;
    int decimals = 0;
    qsizetype i = 0;
    for (; digit(i) && digits <= 15; ++i, ++digits)
        mantissa = mantissa * 10 + quint64(s[i] - '0');
    if (i < len && s[i] == '.')
        for (++i; digit(i) && digits <= 15; ++i, ++digits, ++decimals)
            mantissa = mantissa * 10 + quint64(s[i] - '0');
    // An exponent, or the "x" of a hexadecimal number, is the full
    // conversion's to read.
    if (digits == 0 || digits > 15 || (i < len && (s[i] == 'e' || s[i] == 'E' || s[i] == 'x' || s[i] == 'X')))
        return false;
    value = double(mantissa) / kPow10[decimals];
    return true;
}

// ToDouble of a line, taking here, without a call, the lines most numbers
// are: a line that starts with a digit is what ToDouble hands SimpleDecimal
// up to the digits' end, and the character after them is the same.
inline double ToDoubleQuick(QByteArrayView line)
{
    double value;
    if (!line.isEmpty() && line.front() >= '0' && line.front() <= '9'
        && SimpleDecimal(line.data(), line.size(), value))
        return value;
    return ToDouble(line);
}

// QString::compare without regard to case (same sign, same order), with a
// quick path for the ASCII names that parameters nearly always have.
LUMOLINK_EXPORT int CompareNoCase(QStringView a, QStringView b);

// Whether two lines hold the same bytes. The lines compared while reading
// (a name against the one at its place in the element before) are short:
// up to 16 bytes are compared in two overlapping words, without a call.
[[gnu::always_inline]] inline bool SameBytes(QByteArrayView a, QByteArrayView b)
{
    const qsizetype n = a.size();
    if (n != b.size())
        return false;
    const char *x = a.data();
    const char *y = b.data();
    const auto word = [](const char *p, auto width) {
        decltype(width) w;
        std::memcpy(&w, p, sizeof w);
        return w;
    };
    if (n >= 8 && n <= 16)
        return word(x, quint64()) == word(y, quint64()) && word(x + n - 8, quint64()) == word(y + n - 8, quint64());
    if (n >= 4 && n < 8)
        return word(x, quint32()) == word(y, quint32()) && word(x + n - 4, quint32()) == word(y + n - 4, quint32());
    if (n < 4) {
        for (qsizetype i = 0; i < n; ++i) {
            if (x[i] != y[i])
                return false;
        }
        return true;
    }
    return std::memcmp(x, y, size_t(n)) == 0;
}

// A quick multiplicative hash of bytes, eight at a time, for the tables
// that keep texts met while reading: the texts are short and come from a
// file, not from someone choosing collisions (a collision only costs a copy
// or a compare).
[[gnu::always_inline]] inline size_t QuickHash(const char *p, size_t size)
{
    constexpr quint64 k = 0x9E3779B97F4A7C15ull;
    const auto load64 = [](const char *at) {
        quint64 w;
        std::memcpy(&w, at, sizeof w);
        return w;
    };
    const auto load32 = [](const char *at) {
        quint32 w;
        std::memcpy(&w, at, sizeof w);
        return quint64(w);
    };
    quint64 h = size * k;
    const auto mix = [&h](quint64 w) {
        h = (h ^ w) * k;
        h ^= h >> 29;
    };
    size_t left = size;
    for (; left > 8; left -= 8, p += 8)
        mix(load64(p));
    // The last bytes, read without going past the end (overlapping is fine).
    if (size >= 8)
        mix(load64(p + left - 8));
    else if (left >= 4)
        mix(load32(p) << 32 | load32(p + left - 4));
    else if (left)
        mix(quint64(uchar(p[0])) << 16 | quint64(uchar(p[left / 2])) << 8 | uchar(p[left - 1]));
    return size_t(h ^ (h >> 32));
}

// The entry marker of the exchange file's lists: exactly "1".
inline bool IsEntryMark(QStringView line)
{
    return line.size() == 1 && line.front() == u'1';
}
inline bool IsEntryMark(QByteArrayView line)
{
    return line.size() == 1 && line.front() == '1';
}

// A number in C notation with six decimals ("%f"), whatever the locale.
LUMOLINK_EXPORT QString FormatF(double value);

} // namespace QrzText
