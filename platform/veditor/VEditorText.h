#pragma once
#include <QByteArray>
#include <QByteArrayView>
#include <QString>

// Plain-text services over rich texts.

// True when the buffer holds RTF (starts with "{\rtf"); anything else is
// plain text and passes through unchanged.
bool VEditorIsRtf(const char *data, qsizetype length);
inline bool VEditorIsRtf(const QByteArray &buffer) { return VEditorIsRtf(buffer.constData(), buffer.size()); }

// Text of a plain-text buffer: UTF-8 when it is valid UTF-8, else Windows-1252.
QString VEditorPlainTextDecode(QByteArrayView bytes);

// Plain text of a stored rich text, at most limit characters (negative: no
// limit); flag as VEditorDocument::WriteText. A plain-text buffer comes back
// as it is, only cut to the limit.
QString VEditorRtfToText(const QByteArray &buffer, int limit = -1, int flag = 1);

// Compare form of a key text: blanks removed and letters in lower case, so
// that "{ Fine Legge }" and "{finelegge}" compare equal. length -1 = all.
QString KeyTextTransform(const QString &text, int length = -1);

// Helpers of the plain-text writers.
void VEditorAppendPlainText(QString &out, const QString &paragraphText, int flag);
void VEditorCutText(QString &text, int limit);
