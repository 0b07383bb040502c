#pragma once
#include "lumolink_export.h"
#include <QByteArray>
#include <QString>

// Pieces of the detail markup that the pages build (the markup of the
// dialog's detail panel: "<Bold>", "<Italic>", "<LineBreak/>" elements).
// Every text from a database or an element record is escaped before it
// joins the markup, so no text can become an element of it.
class LUMOLINK_EXPORT CPagesMarkup {
public:
    // A text made safe to stand between the elements.
    static QString Escape(const QString &text);
    // Escaped, with its line breaks as "<LineBreak/>": the written sequence
    // backslash-r-backslash-n as well as real CR LF pairs and lone LF.
    static QString Lines(const QString &text);
    // "<LineBreak/><Bold>label</Bold><LineBreak/><Italic>value</Italic>";
    // value is markup already (Escape or Lines of a text).
    static QString Block(const QString &label, const QString &value);
    // The same without the leading line break.
    static QString FirstBlock(const QString &label, const QString &value);
    // The plain text of a rich text as it reads (the standard language, the
    // markup keys gone, their texts kept), paragraphs ending CR LF.
    static QString PlainText(const QByteArray &rtf);
};
