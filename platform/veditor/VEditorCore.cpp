/*
 * Builds searching, replacing and key finding on the virtual operations, so the implementations
 * share one behaviour. It all works on the position text, whose string indexes are also the
 * positions given to SetSelection and SetCursor. FindIn does the matching, FindText adds the
 * selection, and ReplaceAllText relies on that selection.
 */
#include "VEditorCore.h"

VEditorCore::~VEditorCore() = default;

void VEditorCore::EnableRefresh(bool) {}

namespace {
bool isWordChar(QChar c)
{
    return c.isLetterOrNumber() || c == QLatin1Char('_');
}
} // namespace

int VEditorCore::FindIn(const QString &haystack, const QString &text, unsigned flags, int from)
{
    if (text.isEmpty())
        return -1;
    const Qt::CaseSensitivity cs = (flags & FindMatchCase) ? Qt::CaseSensitive : Qt::CaseInsensitive;
    qsizetype at = qMax(0, from);
    while ((at = haystack.indexOf(text, at, cs)) >= 0) {
        const qsizetype end = at + text.size();
        const bool whole = (at == 0 || !isWordChar(haystack.at(at - 1)))
                           && (end >= haystack.size() || !isWordChar(haystack.at(end)));
        if (!(flags & FindWholeWord) || whole)
            return int(at);
        // Moves on by one character, so overlapping places are tried too. Searching "start art"
        // for the whole word "art" rejects the match at 2, which follows a letter, and returns 6.
        ++at;
    }
    return -1;
}

int VEditorCore::FindText(const QString &text, unsigned flags, int from)
{
    const int at = FindIn(GetPositionText(), text, flags, from);
    if (at >= 0)
        SetSelection(at, at + int(text.size()));
    return at;
}

int VEditorCore::ReplaceAllText(const QString &find, const QString &replace, unsigned flags)
{
    if (IsReadOnly())
        return 0;
    int count = 0;
    int from = 0;
    int at;
    while ((at = FindText(find, flags, from)) >= 0) {
        Remove();
        SetCursor(at);
        InsertData(replace);
        // Continues after the inserted text, so replacing "a" with "aa" ends instead of finding
        // its own result again.
        from = at + int(replace.size());
        ++count;
    }
    if (count)
        SetModify(true);
    return count;
}

// In "{a{b}" the second brace starts the key again, giving text "b", start 2 and end 5. The
// position stays at the key's start, so a caller looking for the next one must call Skip first.
int VEditorCore::FindKey(Key &key, QChar open, QChar close) const
{
    const QString text = GetPositionText();
    qsizetype start = text.indexOf(open, qMax(0, key.position));
    while (start >= 0) {
        qsizetype j = start + 1;
        while (j < text.size() && text.at(j) != close && text.at(j) != QChar::ParagraphSeparator) {
            if (text.at(j) == open)
                start = j;
            ++j;
        }
        if (j < text.size() && text.at(j) == close) {
            key.start = int(start);
            key.end = int(j) + 1;
            key.text = text.mid(start + 1, j - start - 1);
            key.position = key.start;
            return 1;
        }
        // No closing character in this paragraph: look on from the next one.
        start = j < text.size() ? text.indexOf(open, j + 1) : -1;
    }
    key.position = int(text.size());
    return 0;
}
