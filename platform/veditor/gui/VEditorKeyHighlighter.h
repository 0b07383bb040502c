#pragma once
#include <QSyntaxHighlighter>

// Shows the keys in braces of a text in a format of their own (a tinted
// background) without touching the text's formats: the tint lives in the
// layout, so nothing of it reaches the stored text, and it follows the key
// as the user types inside it.
class VEditorKeyHighlighter : public QSyntaxHighlighter {
public:
    using QSyntaxHighlighter::QSyntaxHighlighter;

protected:
    void highlightBlock(const QString &text) override;
};
