/*
 * Builds placeholders by putting a key between braces, in strings or at the end of a document.
 */
#include "VStaticPrint.h"

#include "VEditorDocument.h"

void VStaticPrint::keyAdd(QString &text, const QString &key)
{
    text += QStringLiteral("{%1}").arg(key);
}

QString VStaticPrint::keyAdd(const QString &before, const QString &key, const QString &after)
{
    return before + u'{' + key + u'}' + after;
}

void VStaticPrint::keyAdd(VEditorDocument &document, const QString &key)
{
    if (document.GetParagraphCount() == 0)
        document.AddParagraph(VEditorParagraph());
    const int last = document.GetParagraphCount() - 1;
    // Inserts after the last character: with three paragraphs, at the end of the one with index 2.
    document.Insert({last, document.GetParagraph(last).GetLength()}, QStringLiteral("{%1}").arg(key));
}
