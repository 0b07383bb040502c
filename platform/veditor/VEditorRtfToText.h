#pragma once
#include "veditor_export.h"
#include <QByteArray>
#include <QString>

// Plain text of a stored rich text, at most limit characters (negative: no
// limit); flag as VEditorDocument::WriteText (1: CR LF between paragraphs,
// 0: one line). A buffer that is not RTF is plain text and comes back as it
// is, only cut to the limit.
VEDITOR_EXPORT QString VEditorRtfToText(const QByteArray &buffer, int limit = -1, int flag = 1);
