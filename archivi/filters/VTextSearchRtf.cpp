#include "VTextSearchRtf_p.h"
#include "VEditorRtfToText.h"

QString VTextSearchRtfToText(const QByteArray &rtf)
{
    // Paragraphs apart, so that the last word of one and the first of the
    // next never join into one.
    return VEditorRtfToText(rtf, -1, 1);
}
