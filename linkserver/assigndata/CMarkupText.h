#pragma once
#include "lumolink_export.h"
#include <QString>

// The markup of the detail texts, a small layout language of elements with
// attributes ("<ScrollViewer>", "<Border Background='#e4ecf7'>",
// "<StackPanel>", "<TextBlock FontWeight='Bold'>", "<Bold>", "<Italic>",
// "<Run Background='#ff6666'>", "<LineBreak/>"), turned into the rich text
// that Qt shows. Only these elements are known; a text that is not well
// formed or names another element has no picture at all. Colours and sizes
// are taken only in their plain forms, and every text is escaped, so
// nothing of the input can become a rich-text tag or a resource to load.
class LUMOLINK_EXPORT CMarkupText {
public:
    // The rich text of a markup; false (html emptied) when it does not parse.
    static bool ToHtml(const QString &markup, QString &html);
    // A text made safe to stand between the elements of a markup.
    static QString Escape(const QString &text);
};
