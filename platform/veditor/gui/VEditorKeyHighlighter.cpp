/*
 * Tints the innermost brace pairs within a single text block.
 */
#include "VEditorKeyHighlighter.h"
#include "VEditorView.h"

void VEditorKeyHighlighter::highlightBlock(const QString &text)
{
    QTextCharFormat key;
    key.setBackground(VEditorView::KeyBackground());
    // The innermost pairs, as keys are found everywhere.
    qsizetype start = text.indexOf(QLatin1Char('{'));
    while (start >= 0) {
        qsizetype j = start + 1;
        while (j < text.size() && text.at(j) != QLatin1Char('}')) {
            // A further opening brace moves the start, so "a{b{c}" tints just "{c}".
            if (text.at(j) == QLatin1Char('{'))
                start = j;
            ++j;
        }
        // Without a closing brace in this block nothing more is tinted.
        if (j >= text.size())
            break;
        setFormat(int(start), int(j - start + 1), key);
        start = text.indexOf(QLatin1Char('{'), j + 1);
    }
}
