/*
 * Cuts print commands into tokens, one per call, shortening the caller's text as it goes.
 */
#include "VArchiviPrintProcess.h"

VArchiviPrintProcess::~VArchiviPrintProcess() = default;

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
    // A punctuation character is a token alone: "Casa.Nome" yields "Casa", then ".", then "Nome".
    qsizetype end = i + 1;
    if (!punctuation.contains(text.at(i))) {
        while (end < text.size() && !text.at(end).isSpace() && !punctuation.contains(text.at(end)))
            ++end;
    }
    const QString token = text.mid(i, end - i);
    text.remove(0, end);
    return token;
}
