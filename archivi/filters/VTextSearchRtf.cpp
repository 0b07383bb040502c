#include "VTextSearchRtf_p.h"

#if __has_include(<veditor/VEditorRtfToText.h>)
#include <veditor/VEditorRtfToText.h>
#define LUMO_HAVE_VEDITOR 1
#endif

QString VTextSearchRtfToText(const QByteArray &rtf)
{
#ifdef LUMO_HAVE_VEDITOR
    return VEditorRtfToText(rtf);
#else
    // Without the rich-text layer only plain text can be searched.
    return QString::fromLatin1(rtf);
#endif
}
