#pragma once
#include "vfc_export.h"
#include <QString>

// The clipboard by format number, over the installed data-transfer service.
// A format is a registered clipboard-format name (VRegisterClipboardFormat)
// or one of the standard text formats. On the desktop each format is one
// MIME type: "application/x-varnelcorp-" and the registered name, text/plain
// for the text formats and text/rtf for "Rich Text Format", so that other
// programs read the texts.
class VFC_EXPORT VClipboard {
public:
    enum StandardFormat : unsigned { CF_TEXT = 1, CF_OEMTEXT = 7, CF_UNICODETEXT = 13 };
    // Drop effects, as drags offer and drops answer them.
    enum DropEffect : int { DROPEFFECT_NONE = 0, DROPEFFECT_COPY = 1, DROPEFFECT_MOVE = 2, DROPEFFECT_LINK = 4 };

    // The MIME type of a format; empty for a number that names nothing.
    static QString MimeType(unsigned format);
    // The format of a MIME type; 0 for a type of no registered format.
    static unsigned Format(const QString &mimeType);
    static QString MimePrefix() { return QStringLiteral("application/x-varnelcorp-"); }

    static bool IsFormatAvailable(unsigned format);
    static bool SetText(const QString &text);
    // The clipboard's text; empty when it holds none.
    static QString GetText();
    static void Empty();
};
