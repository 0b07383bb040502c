#pragma once
#include <QByteArray>
#include <QString>

// Plain text of a rich text (RTF bytes), through the rich-text layer.
QString VTextSearchRtfToText(const QByteArray &rtf);
