/*
 * Splits a print command into tokens, each call removing what it has read from the front of the
 * text. After a double quote token the caller goes on with VPParseCommandString.
 */
#include "VPParseCommand.h"

QString VPParseCommand(QString &text)
{
    qsizetype i = 0;
    while (i < text.size() && text.at(i).isSpace())
        ++i;
    if (i == text.size()) {
        text.clear();
        return QString();
    }
    static const QString punctuation = QStringLiteral(".();\"");
    // At least one character is taken, so punctuation is a token by itself: "Nome(3)" gives
    // "Nome", "(", "3" and ")".
    qsizetype end = i + 1;
    if (!punctuation.contains(text.at(i))) {
        while (end < text.size() && !text.at(end).isSpace() && !punctuation.contains(text.at(end)))
            ++end;
    }
    const QString token = text.mid(i, end - i);
    text.remove(0, end);
    return token;
}

bool VPParseCommandString(QString &text, QString &value)
{
    QString out;
    qsizetype i = 0;
    while (i < text.size()) {
        const QChar c = text.at(i);
        if (c == u'"') {
            // Tested before the closing quote, so a""b" reads as a"b.
            if (i + 1 < text.size() && text.at(i + 1) == u'"') {
                out += c;
                i += 2;
                continue;
            }
            value = out;
            text.remove(0, i + 1);
            return true;
        }
        out += c;
        ++i;
    }
    return false;
}
