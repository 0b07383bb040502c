#include "VTextSearch.h"
#include "VdbLongBinaryColumn.h"
#include "VdbTextColumn.h"
#include "VFilterStream_p.h"
#include "VTextSearchRtf_p.h"

#include <cstring>

namespace {
char16_t LowerSlow(char16_t c)
{
    if (QChar::isSurrogate(c))
        return c;
    const char32_t l = QChar::toLower(char32_t(c));
    return l <= 0xFFFF ? char16_t(l) : c;
}

// Lower case of one code unit; text and terms are lowered alike.
Q_ALWAYS_INLINE char16_t LowerUnit(char16_t c)
{
    if (c < 128)
        return (c >= u'A' && c <= u'Z') ? char16_t(c + 32) : c;
    return LowerSlow(c);
}

// Whether the text holds the lower-cased term, lowering the text as it goes:
// no copy of the text per row.
bool ContainsLowered(QStringView text, QStringView term)
{
    const qsizetype n = text.size();
    const qsizetype m = term.size();
    if (m > n)
        return false;
    const char16_t *t = text.utf16();
    const char16_t *p = term.utf16();
    const char16_t first = p[0];
    for (qsizetype i = 0; i + m <= n; ++i) {
        if (LowerUnit(t[i]) != first)
            continue;
        qsizetype j = 1;
        while (j < m && LowerUnit(t[i + j]) == p[j])
            ++j;
        if (j == m)
            return true;
    }
    return false;
}
// What a rich text's bytes say about the characters its plain text can
// hold, learnt in one pass.
struct RtfBytes {
    // An escape (\'hh below 0x80, \uN) can give any ASCII character.
    bool asciiEscape = false;
    // A byte or an escape beyond ASCII can give a character that lowers to
    // ASCII (U+0130 to "i", the Kelvin sign to "k").
    bool beyondAscii = false;
};

bool IsHex(char c)
{
    return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
}

bool HasByteBeyondAscii(QByteArrayView b)
{
    // Eight bytes at a time: a loop the compiler turns into vector code.
    const qsizetype n = b.size();
    const auto *p = reinterpret_cast<const uchar *>(b.data());
    quint64 any = 0;
    qsizetype i = 0;
    for (; i + 8 <= n; i += 8) {
        quint64 word;
        std::memcpy(&word, p + i, 8);
        any |= word;
    }
    for (; i < n; ++i)
        any |= p[i];
    return (any & 0x8080808080808080ULL) != 0;
}

RtfBytes ScanRtfBytes(QByteArrayView b)
{
    RtfBytes r;
    // A byte beyond ASCII anywhere, even one a backslash escapes: saying so
    // more often than needed only makes the bytes rule out fewer texts.
    r.beyondAscii = HasByteBeyondAscii(b);
    const char *const end = b.data() + b.size();
    for (const char *s = b.data(); s < end;) {
        s = static_cast<const char *>(std::memchr(s, '\\', size_t(end - s)));
        if (!s || s + 1 >= end)
            break;
        const char next = s[1];
        if (next == '\'') {
            r.beyondAscii = true;
            if (s + 2 < end && IsHex(s[2]) && s[2] < '8')
                r.asciiEscape = true;
        } else if (next == 'u' && s + 2 < end && ((s[2] >= '0' && s[2] <= '9') || s[2] == '-')) {
            r.asciiEscape = true;
        }
        s += 2; // the escaped character is no escape of its own
    }
    return r;
}

char LowerAscii(char c)
{
    return (c >= 'A' && c <= 'Z') ? char(c + 32) : c;
}

bool IsLetter(char c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

bool IsDigit(char c)
{
    return c >= '0' && c <= '9';
}

// Control words that put a character or a paragraph end into the plain
// text: a term never runs across them.
bool GivesCharacter(QByteArrayView word)
{
    static const char *const words[] = {"par",    "line",      "tab",       "emdash",  "endash",  "bullet",  "lquote",   "rquote",
                                        "ldblquote", "rdblquote", "enspace", "emspace", "qmspace", "cell", "nestcell"};
    for (const char *w : words)
        if (word == QByteArrayView(w))
            return true;
    return false;
}

// Whether the bytes from p on may give the term's characters from k on in
// the plain text, reading them as the rich-text reader does: text bytes
// give themselves, control words their character or nothing, groups their
// text or (destinations) nothing, and the reader drops line ends, control
// bytes and optional hyphens. Whatever is not modelled here answers true:
// it cannot be ruled out. `budget` bounds the work on hostile input.
bool Follows(QByteArrayView b, qsizetype p, QStringView term, qsizetype k, int depth, int &budget)
{
    const qsizetype n = b.size();
    const qsizetype m = term.size();
    while (k < m) {
        if (--budget < 0 || depth > 64)
            return true;
        if (p >= n)
            return false;
        const char c = b[p];
        const uchar u = uchar(c);
        if (c == '\\') {
            if (p + 1 >= n)
                return false;
            const char d = b[p + 1];
            if (IsLetter(d)) {
                qsizetype e = p + 1;
                while (e < n && IsLetter(b[e]))
                    ++e;
                const QByteArrayView word = b.sliced(p + 1, e - p - 1);
                if (e < n && b[e] == '-' && e + 1 < n && IsDigit(b[e + 1]))
                    ++e;
                while (e < n && IsDigit(b[e]))
                    ++e;
                if (e < n && b[e] == ' ')
                    ++e;
                if (GivesCharacter(word))
                    return false;
                if (word == "u" || word == "bin" || word == "row" || word == "nestrow")
                    return true;
                p = e; // a format or setting: nothing in the text
                continue;
            }
            switch (d) {
            case '\'': // a character of the code page: beyond ASCII here, or dropped
                p += 2;
                for (int h = 0; h < 2 && p < n && IsHex(b[p]); ++h)
                    ++p;
                continue;
            case '-': // an optional hyphen, which the plain text drops
                p += 2;
                continue;
            case '\\': case '{': case '}': case '~': case '_': case '\r': case '\n': case '\t':
                return false; // a character no term of this kind holds, or a paragraph end
            case '*':
                return true;
            default: // no character
                p += 2;
                continue;
            }
        }
        if (c == '{') {
            // Ordinary text goes on inside the group; a destination gives
            // nothing, and the text goes on after it.
            if (Follows(b, p + 1, term, k, depth + 1, budget))
                return true;
            int level = 0;
            for (; p < n; ++p) {
                if (b[p] == '\\') {
                    ++p; // an escaped brace does not count
                } else if (b[p] == '{') {
                    ++level;
                } else if (b[p] == '}' && --level == 0) {
                    break;
                }
            }
            ++p;
            continue;
        }
        if (c == '}' || u < 0x20 || u >= 0x80) {
            if (c == '\t')
                return false;
            ++p; // a group's end, a dropped byte, or a character beyond ASCII (maybe dropped)
            continue;
        }
        if (LowerAscii(c) != char(term[k].unicode()))
            return false;
        ++p;
        ++k;
    }
    return true;
}

// Whether the plain text of a rich text may hold the lower-cased term:
// false only when it cannot. A printable ASCII character other than "\",
// "{" and "}" comes into the plain text from a text byte of the same letter
// (in either case) or from an escape; so, escapes apart, an occurrence
// begins at such a byte and goes on through what the reader makes of the
// bytes that follow.
bool MayHoldTerm(QByteArrayView b, const RtfBytes &bytes, QStringView term)
{
    if (bytes.asciiEscape)
        return true;
    for (const QChar ch : term) {
        const char16_t u = ch.unicode();
        if (u < 0x20 || u > 0x7E || u == u'\\' || u == u'{' || u == u'}')
            return true; // not one the bytes can rule out
        if ((u == u'i' || u == u'k') && bytes.beyondAscii)
            return true;
    }
    const qsizetype n = b.size();
    const char first = char(term[0].unicode());
    int budget = 64 * int(qMin<qsizetype>(n, 1 << 20)) + 1024;
    // The bytes where something can begin: a control word or the term's
    // first letter in either case; the rest are passed over in a tight loop.
    bool starts[256] = {};
    starts[uchar('\\')] = true;
    starts[uchar(first)] = true;
    starts[uchar(first >= 'a' && first <= 'z' ? first - 32 : first)] = true;
    for (qsizetype p = 0; p < n; ++p) {
        while (p < n && !starts[uchar(b[p])])
            ++p;
        if (p >= n)
            break;
        const char c = b[p];
        if (c == '\\') {
            // A control word, a symbol or an escape: no text byte.
            if (p + 1 < n && IsLetter(b[p + 1])) {
                ++p;
                while (p + 1 < n && IsLetter(b[p + 1]))
                    ++p;
                if (p + 2 < n && b[p + 1] == '-' && IsDigit(b[p + 2]))
                    ++p;
                while (p + 1 < n && IsDigit(b[p + 1]))
                    ++p;
            } else {
                ++p;
            }
            continue;
        }
        if (LowerAscii(c) == first && Follows(b, p + 1, term, 1, 0, budget))
            return true;
    }
    return false;
}
} // namespace

VTextSearch::VTextSearch() = default;

void VTextSearch::Reset()
{
    m_nCase = 0;
    m_terms.clear();
    m_lowerTerms.clear();
    m_strText.clear();
}

void VTextSearch::SetText(const QString &text)
{
    m_terms.clear();
    m_strText = text;
    QString work = text;
    const QChar quote(u'"');

    // Quoted phrases; a lone quote stays and becomes part of a word.
    qsizetype a = work.indexOf(quote);
    while (a >= 0) {
        const qsizetype b = work.indexOf(quote, a + 1);
        if (b < 0)
            break;
        const QString phrase = work.mid(a + 1, b - a - 1);
        work.replace(a, b - a + 1, QStringLiteral(" "));
        if (!phrase.isEmpty())
            m_terms.append(phrase);
        a = work.indexOf(quote, a);
    }

    // Words: only the blank separates; runs of blanks give no empty words.
    const auto words = QStringView(work).split(u' ', Qt::SkipEmptyParts);
    for (const QStringView w : words)
        m_terms.append(w.toString());

    m_lowerTerms.clear();
    for (const QString &term : std::as_const(m_terms)) {
        QString lowered(term.size(), Qt::Uninitialized);
        for (qsizetype i = 0; i < term.size(); ++i)
            lowered[i] = QChar(LowerUnit(term[i].unicode()));
        m_lowerTerms.append(lowered);
    }
}

int VTextSearch::Find(const QString &text, int noTerms) const
{
    if (m_terms.isEmpty())
        return noTerms;
    return Contains(text) ? 1 : 0;
}

int VTextSearch::Find(const QString &text) const
{
    return Find(text, text.isEmpty() ? 1 : 0);
}

int VTextSearch::Find(const QByteArray &rtf, QString *plain) const
{
    return FindRtf(rtf, &rtf, plain);
}

int VTextSearch::Find(QByteArrayView rtf, QString *plain) const
{
    return FindRtf(rtf, nullptr, plain);
}

int VTextSearch::FindRtf(QByteArrayView rtf, const QByteArray *whole, QString *plain) const
{
    if (plain)
        plain->clear();
    if (m_terms.isEmpty())
        return 1;
    // Most rich texts of a long list lack a term: their bytes show it at a
    // fraction of the cost of reading them (a term the bytes may hold is no
    // more than a candidate; the plain text decides).
    if (rtf.startsWith("{\\rtf")) {
        const RtfBytes bytes = ScanRtfBytes(rtf);
        for (const QString &term : m_lowerTerms) {
            if (!MayHoldTerm(rtf, bytes, term))
                return 0;
        }
    }
    QString text = VTextSearchRtfToText(whole ? *whole : rtf.toByteArray());
    const bool found = Contains(text);
    if (plain)
        *plain = std::move(text);
    return found ? 1 : 0;
}

bool VTextSearch::Contains(QStringView text) const
{
    if (m_nCase)
        return ContainsAll(text, m_terms);
    for (const QString &term : m_lowerTerms) {
        if (!ContainsLowered(text, term))
            return false;
    }
    return true;
}

bool VTextSearch::ContainsAll(QStringView text, const QStringList &terms)
{
    for (const QString &term : terms) {
        if (!text.contains(term))
            return false;
    }
    return true;
}

int VTextSearch::Find(VdbTextColumn &column) const
{
    column.Load(1);
    return Find(column.GetValue(), column.IsNull() ? 1 : 0);
}

int VTextSearch::Find(VdbLongBinaryColumn &column) const
{
    column.Load(1);
    return Find(column.GetValue());
}

VArchive &operator<<(VArchive &ar, const VTextSearch &search)
{
    ar << quint8(10);
    ar << qint32(search.GetCase());
    ar.WriteString(search.GetText());
    return ar;
}

VArchive &operator>>(VArchive &ar, VTextSearch &search)
{
    VFilterGet<quint8>(ar);  // one layout so far
    const qint32 caseFlag = VFilterGet<qint32>(ar);
    const QString text = ar.ReadString();
    search.SetCase(caseFlag);
    search.SetText(text);  // terms are derived again, never stored
    return ar;
}
