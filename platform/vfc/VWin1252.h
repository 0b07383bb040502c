#pragma once
#include "vfc_export.h"
#include <QByteArray>
#include <QString>
#include <QStringView>

// Windows-1252, the byte form of every text shared with peers (files,
// binary streams, clipboard records). A character that the code page cannot
// hold is written as "?". The five bytes the code page leaves undefined
// (0x81, 0x8D, 0x8F, 0x90, 0x9D) read as the control characters of the same
// value and are written back unchanged, so any byte string survives a round
// trip.
class VFC_EXPORT VWin1252 {
public:
    static QByteArray Encode(const QString &text);
    static QString Decode(const QByteArray &bytes);
    static QString Decode(const char *bytes, qsizetype size);
    // Forms for readers and writers of many short lines: decoding reuses the
    // capacity of `out`, encoding appends to `out`.
    static void Decode(const char *bytes, qsizetype size, QString &out);
    static void Append(QStringView text, QByteArray &out);
    // The byte of one character, '?' when it has none.
    static char EncodeChar(QChar c);
    static QChar DecodeChar(unsigned char byte);
};
