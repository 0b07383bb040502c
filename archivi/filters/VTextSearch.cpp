#include "VTextSearch.h"
#include "VdbLongBinaryColumn.h"
#include "VdbTextColumn.h"
#include "VFilterStream_p.h"
#include "VTextSearchRtf_p.h"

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

int VTextSearch::Find(const QByteArray &rtf) const
{
    if (m_terms.isEmpty())
        return 1;
    return Contains(VTextSearchRtfToText(rtf)) ? 1 : 0;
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
