#include "VTextSearch.h"
#include "VTextSearchRtf_p.h"

VTextSearch::VTextSearch() = default;

void VTextSearch::Reset()
{
    m_nCase = 0;
    m_terms.clear();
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
    // Case folding treats text and terms alike without copying the text.
    const Qt::CaseSensitivity cs = m_nCase ? Qt::CaseSensitive : Qt::CaseInsensitive;
    for (const QString &term : m_terms) {
        if (!text.contains(term, cs))
            return false;
    }
    return true;
}
