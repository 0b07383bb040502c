#include "VText.h"

#include <QDateTime>
#include <QDir>
#include <QLocale>
#include <cstdarg>

QString VFormatString(const char *format, ...)
{
    va_list ap;
    va_start(ap, format);
    const QString s = QString::vasprintf(format, ap);
    va_end(ap);
    return s;
}

QString VLimitString(const QString &text, int maxLength)
{
    static const QString dots = QStringLiteral("...");
    if (text.size() <= maxLength)
        return text;
    if (maxLength <= dots.size())
        return text.left(qMax(0, maxLength));
    qsizetype keep = maxLength - dots.size();
    // Never split a surrogate pair.
    if (keep > 0 && text.at(keep - 1).isHighSurrogate())
        --keep;
    return text.left(keep) + dots;
}

QByteArray VCreateTextVersion(const char *timestamp, const char *name)
{
    const QString ts = QString::fromLatin1(timestamp ? timestamp : "").simplified();
    // The C form has a blank-padded day; simplified() turns "Apr  1" into
    // "Apr 1", which the one-digit day pattern reads.
    const QDateTime t = QLocale::c().toDateTime(ts, QStringLiteral("ddd MMM d HH:mm:ss yyyy"));
    const QByteArray when = t.isValid() ? t.toString(QStringLiteral("yyyy.MM.dd HH:mm:ss")).toLatin1()
                                        : QByteArray(timestamp ? timestamp : "");
    // The name first, as a reader looks for it; the build after it.
    if (name && *name)
        return QByteArray(name) + " (" + when + ')';
    return when;
}

int VPathCreate(const QString &path)
{
    if (path.isEmpty())
        return 0;
    return QDir().mkpath(path) && QFileInfo(path).isDir() ? 1 : 0;
}

QString VPathRemoveInvalidChars(const QString &name)
{
    static const QString invalid = QStringLiteral("\\/:*?\"<>|");
    QString out;
    out.reserve(name.size());
    for (const QChar c : name)
        if (c.unicode() >= 0x20 && !invalid.contains(c))
            out.append(c);
    return out;
}
