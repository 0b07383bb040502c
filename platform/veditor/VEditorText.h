#pragma once
#include "veditor_export.h"
#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include "VEditorRtfToText.h"

// Plain-text services over rich texts.

// True when the buffer holds RTF (starts with "{\rtf"); anything else is
// plain text and passes through unchanged.
VEDITOR_EXPORT bool VEditorIsRtf(const char *data, qsizetype length);
inline bool VEditorIsRtf(const QByteArray &buffer) { return VEditorIsRtf(buffer.constData(), buffer.size()); }

// Text of a plain-text buffer: UTF-8 when it is valid UTF-8, else Windows-1252.
VEDITOR_EXPORT QString VEditorPlainTextDecode(QByteArrayView bytes);

// Compare form of a key text: blanks removed and letters in lower case, so
// that "{ Fine Legge }" and "{finelegge}" compare equal. length -1 = all.
VEDITOR_EXPORT QString KeyTextTransform(const QString &text, int length = -1);

// Helpers of the plain-text writers.
VEDITOR_EXPORT void VEditorAppendPlainText(QString &out, const QString &paragraphText, int flag);
VEDITOR_EXPORT void VEditorCutText(QString &text, int limit);
