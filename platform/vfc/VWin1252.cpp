#include "VWin1252.h"

#include <QHash>

namespace {

// Characters of the bytes 0x80..0x9F; the rest of the code page is Latin-1.
constexpr char16_t kHigh[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};

// Every byte's character, so that decoding is one look-up per byte.
struct DecodeTable {
    char16_t at[256];
    constexpr DecodeTable() : at()
    {
        for (int b = 0; b < 256; ++b)
            at[b] = b >= 0x80 && b < 0xA0 ? kHigh[b - 0x80] : char16_t(b);
    }
};
constexpr DecodeTable kDecode;

const QHash<char16_t, char> &reverseHigh()
{
    static const QHash<char16_t, char> map = [] {
        QHash<char16_t, char> m;
        for (int i = 0; i < 32; ++i)
            m.insert(kHigh[i], char(0x80 + i));
        return m;
    }();
    return map;
}

} // namespace

char VWin1252::EncodeChar(QChar c)
{
    const char16_t u = c.unicode();
    if (u < 0x80 || (u >= 0xA0 && u <= 0xFF))
        return char(u);
    return reverseHigh().value(u, '?');
}

QChar VWin1252::DecodeChar(unsigned char byte)
{
    return QChar(kDecode.at[byte]);
}

QByteArray VWin1252::Encode(const QString &text)
{
    QByteArray out;
    Append(text, out);
    return out;
}

void VWin1252::Append(QStringView text, QByteArray &out)
{
    const qsizetype at = out.size();
    out.resize(at + text.size());
    char *d = out.data() + at;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        const char16_t u = c.unicode();
        if (u < 0x80 || (u >= 0xA0 && u <= 0xFF)) {
            *d++ = char(u);
            continue;
        }
        // A character beyond the basic plane is one "?", not two.
        if (c.isHighSurrogate() && i + 1 < text.size() && text.at(i + 1).isLowSurrogate())
            ++i;
        *d++ = EncodeChar(c);
    }
    out.resize(d - out.data());
}

QString VWin1252::Decode(const char *bytes, qsizetype size)
{
    QString out;
    Decode(bytes, size, out);
    return out;
}

void VWin1252::Decode(const char *bytes, qsizetype size, QString &out)
{
    // The text gets a block of exactly its size: resize() rounds a new block
    // up for growth, room that records holding 10^5 decoded texts would keep
    // for nothing. A block of its own that already fits closely (a line
    // variable read over and over) is reused.
    constexpr qsizetype kSlack = 8;
    if (size == 0) {
        out.clear();
        out.resize(0); // empty, not null, as a line read is
        return;
    }
    if (out.isDetached() && out.capacity() >= size && out.capacity() - size < kSlack)
        out.resize(size);
    else
        out = QString(size, Qt::Uninitialized);
    char16_t *d = reinterpret_cast<char16_t *>(out.data());
    const auto *b = reinterpret_cast<const unsigned char *>(bytes);
    for (qsizetype i = 0; i < size; ++i)
        d[i] = kDecode.at[b[i]];
}

QString VWin1252::Decode(const QByteArray &bytes)
{
    return Decode(bytes.constData(), bytes.size());
}
