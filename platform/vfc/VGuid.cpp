/*
 * Converts GUIDs to and from text, checking the shape itself before QUuid parses it.
 */
#include "VGuid.h"

QString VGuid::ToString(const QUuid &guid)
{
    return guid.toString(QUuid::WithBraces).toUpper();
}

QUuid VGuid::FromString(const QString &text, bool *ok)
{
    QString t = text.trimmed();
    // Braces come off only as a pair, so a text with just one keeps 37 characters and fails the
    // length test.
    if (t.startsWith(u'{') && t.endsWith(u'}'))
        t = t.mid(1, t.size() - 2);
    // Only the 8-4-4-4-12 hex form; QUuid alone would accept a brace on one
    // side only.
    bool good = t.size() == 36;
    for (qsizetype i = 0; good && i < t.size(); ++i) {
        const QChar c = t.at(i);
        if (i == 8 || i == 13 || i == 18 || i == 23)
            good = c == u'-';
        else
            good = (c >= u'0' && c <= u'9') || (c.toLower() >= u'a' && c.toLower() <= u'f');
    }
    const QUuid guid = good ? QUuid::fromString(t) : QUuid();
    if (ok)
        *ok = good;
    return guid;
}
