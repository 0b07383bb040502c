/*
 * Counts the matches of a text from a given paragraph on, searching each paragraph separately so
 * that no match spans a break.
 */
#include "VEditorListParagraph.h"

int VEditorListParagraph::Find(const QString &text, bool matchCase, int start) const
{
    // An empty text would never move the search below forward.
    if (text.isEmpty())
        return 0;
    const Qt::CaseSensitivity cs = matchCase ? Qt::CaseSensitive : Qt::CaseInsensitive;
    int count = 0;
    for (int i = qMax(0, start); i < m_paragraphs.size(); ++i) {
        const QString &t = m_paragraphs.at(i).GetText();
        // Matches do not overlap: "aa" in "aaaa" counts 2.
        for (qsizetype at = t.indexOf(text, 0, cs); at >= 0; at = t.indexOf(text, at + text.size(), cs))
            ++count;
    }
    return count;
}
