/*
 * Turns a level's pattern into elements and the elements into codes. ParsePattern splits the text
 * into fixed texts, digit masks and letter runs, and RenderCode joins what each element yields for
 * a sibling's place, using one helper for numbers and one for letters. Elements are not refreshed
 * when the pattern changes, so ParsePattern must run before RenderCode. For example, "C."001
 * becomes the text C. and the mask 000 starting at 1, and place 4 renders as C.005.
 */
#include "VCategorieStandardCodRowData.h"

namespace {

// Only the unaccented Latin letters count, because the letter counter works in base 26.
bool codRowIsLetter(QChar c)
{
    return (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z');
}

int codRowLetterIndex(QChar c)
{
    if (c >= u'A' && c <= u'Z')
        return c.unicode() - u'A';
    if (c >= u'a' && c <= u'z')
        return c.unicode() - u'a';
    return 0;
}

// Mask and digits are first brought to equal length and then merged place by place. Value 7 gives
// 007 with mask 000 and two blanks and a 7 with mask ##0; value 123 with mask 00 gives 123.
QString codRowRenderNumber(const QString &mask, long long value)
{
    QString digits = QString::number(value);
    QString m = mask;
    // Marks of the places a blank was added to the mask.
    const QChar added = QChar(0xFFFF);
    if (m.size() < digits.size())
        m.prepend(QString(digits.size() - m.size(), added));
    else if (digits.size() < m.size())
        digits.prepend(QString(m.size() - digits.size(), u' '));
    QString out;
    for (int i = 0; i < m.size(); ++i) {
        const QChar d = digits.at(i);
        if (m.at(i) == u'0')
            out += d == u' ' ? u'0' : d;
        else if (m.at(i) == u'#')
            out += d;
        else if (m.at(i) == added && d != u' ')
            out += d;
    }
    return out;
}

// The letters are read as a base 26 number with A as 0, n is added, and the sum is written back
// with the case of each place. Az with n = 1 is 25 + 1 = 26, which gives Ba.
QString codRowRenderLetters(const QString &letters, long long n)
{
    int r = int(letters.size());
    if (r == 0)
        return {};
    auto power = [](int e) {
        long long p = 1;
        for (int i = 0; i < e; ++i)
            p *= 26;
        return p;
    };
    long long v = n;
    for (int i = 0; i < r; ++i)
        v += codRowLetterIndex(letters.at(i)) * power(r - 1 - i);
    QString templ = letters;
    // The sum no longer fits the width. Each pass subtracts all the codes of the current width and
    // adds a place, so A with n = 26 becomes 0 at width 2, which is AA, and n = 27 gives AB.
    if (v >= power(r)) {
        templ.clear();
        QChar last = u'a';
        bool anyLetter = false;
        for (QChar c : letters) {
            if (!codRowIsLetter(c))
                continue;
            templ += c.isLower() ? u'a' : u'A';
            last = c;
            anyLetter = true;
        }
        // Added places take the case of the last letter in the pattern.
        const QChar extra = anyLetter && last.isUpper() ? u'A' : u'a';
        // Caps far beyond any real tree keep the loop finite.
        while (v - power(r) >= 0 && r < 12) {
            v -= power(r);
            ++r;
            templ += extra;
        }
    }
    QString out;
    for (int i = 0; i < r; ++i) {
        const int digit = int((v / power(r - 1 - i)) % 26);
        const bool lower = i < templ.size() && templ.at(i).isLower();
        out += QChar((lower ? u'a' : u'A') + digit);
    }
    return out;
}

} // namespace

int VCategorieStandardCodRowData::ParsePattern(int &position)
{
    elements.clear();
    bool inQuotes = false, letterRun = false, hashAllowed = true;
    QString text, digits;
    // The kind follows from the state flags, so callers must emit before they change inQuotes or
    // letterRun.
    const auto emitElement = [&] {
        Elemento_t e;
        if (inQuotes) {
            e.kind = Elemento_t::Testo;
        } else if (letterRun) {
            e.kind = Elemento_t::Lettere;
        } else {
            e.kind = Elemento_t::Numero;
            e.start = digits.isEmpty() ? 0 : digits.toLong();
        }
        e.text = text;
        elements.append(e);
        text.clear();
        digits.clear();
    };
    for (int i = 0; i < pattern.size(); ++i) {
        const QChar c = pattern.at(i);
        if (c == u'"') {
            if (!text.isEmpty())
                emitElement();
            text.clear();
            digits.clear();
            // At this point inQuotes still holds the old state, so a closing quote permits '#' and
            // an opening one does not.
            hashAllowed = inQuotes;
            inQuotes = !inQuotes;
            letterRun = false;
        } else if (inQuotes) {
            text += c;
            if (c != u' ' && c != u'#')
                hashAllowed = false;
        } else if (c == u' ') {
            // A blank does not end a run: 0 1 reads as the single mask 00 starting at 1.
            continue;
        } else if (c == u'#') {
            if (!hashAllowed) {
                position = i;
                return 0;
            }
            text += c;
        } else if (c.isDigit() && c.unicode() < 128) {
            hashAllowed = false;
            if (letterRun) {
                if (!text.isEmpty())
                    emitElement();
                letterRun = false;
            }
            // The mask keeps only the width, while the digits typed are collected apart for the
            // start value.
            text += u'0';
            digits += c;
        } else {
            if (!letterRun && !hashAllowed && !text.isEmpty())
                emitElement();
            letterRun = true;
            if (!codRowIsLetter(c)) {
                position = i;
                return 0;
            }
            text += c;
            hashAllowed = false;
        }
    }
    // Emits the last run; a quote left open ends here as fixed text.
    if (!text.isEmpty())
        emitElement();
    position = int(pattern.size());
    // A pattern without elements also returns 0, but with position at its end, whereas a refusal
    // leaves position on a character.
    return int(elements.size());
}

// All counters of a pattern advance together from the same n, with no carry between them: A01 at
// place 1 gives B02. The number's start is added here, whereas the letters carry their own.
QString VCategorieStandardCodRowData::RenderCode(int n) const
{
    QString code;
    for (const Elemento_t &e : elements) {
        switch (e.kind) {
        case Elemento_t::Testo:
            code += e.text;
            break;
        case Elemento_t::Numero:
            code += codRowRenderNumber(e.text, (long long)n + e.start);
            break;
        case Elemento_t::Lettere:
            code += codRowRenderLetters(e.text, n);
            break;
        }
    }
    return code;
}
