/*
 * Turns values, names and search words into pieces of SQL text, and joins conditions into a
 * filter. The functions keep no state between calls. VdbLikeCondition and VdbLikeContains belong
 * together: the first makes the condition, the second the value bound to its "?".
 */
#include "VdbSQL.h"
#include "VdbEngine_p.h"

#include <QRegularExpression>

// Doubles the quotes but adds none around the text: O'Neil gives O''Neil, and the caller supplies
// the outer pair.
QString VdbSQL(const QString &text)
{
    QString s = text;
    s.replace(QLatin1Char('\''), QStringLiteral("''"));
    return s;
}

QString VdbSQL(int value)
{
    // The number is taken as a truth value: 5 gives 1.
    return value ? QStringLiteral("1") : QStringLiteral("0");
}

QString VdbSQL(bool value)
{
    return value ? QStringLiteral("1") : QStringLiteral("0");
}

QString VdbSQL(double value)
{
    // 17 significant digits let a double be read back exactly; 0.1 becomes 0.10000000000000001.
    return QString::number(value, 'g', 17);
}

QString VdbSQL(const VdbDatabase *, const QDateTime &date, int, int)
{
    if (!date.isValid())
        return QStringLiteral("NULL");
    return QLatin1Char('\'') + date.toLocalTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")) + QLatin1Char('\'');
}

static QString guarded(const QString &part)
{
    static const QRegularExpression orWord(QStringLiteral("\\bOR\\b"), QRegularExpression::CaseInsensitiveOption);
    const QString t = part.trimmed();
    // AND binds tighter than OR, so A=1 OR B=2 joined with C=3 must become (A=1 OR B=2) AND C=3.
    // Only the whole word matches, not ORDER; an OR inside a literal merely adds a needless pair.
    if (t.contains(orWord))
        return QLatin1Char('(') + t + QLatin1Char(')');
    return t;
}

static QString joined(const QString &a, const QString &b)
{
    if (a.trimmed().isEmpty())
        return b.trimmed();
    if (b.trimmed().isEmpty())
        return a.trimmed();
    return guarded(a) + QStringLiteral(" AND ") + guarded(b);
}

QString VdbName(const QString &name)
{
    // The first character decides for the whole name: a.b becomes [a].[b], while a name starting
    // with a bracket is returned unchanged.
    if (name.startsWith(QLatin1Char('[')))
        return name;
    QStringList parts = name.split(QLatin1Char('.'));
    for (QString &p : parts)
        p = QLatin1Char('[') + p + QLatin1Char(']');
    return parts.join(QLatin1Char('.'));
}

QString VdbUniqueKeyColumn(const QString &column)
{
    return vdb_p::uniqueIndexColumn(VdbName(column));
}

void VdbFilterAdd(QString &filter, const QString &add)
{
    filter = joined(filter, add);
}

QString VdbLikeCondition(const QString &expression)
{
    return expression + QStringLiteral(" LIKE ? ESCAPE '!'");
}

QString VdbLikeContains(const QString &word)
{
    QString escaped;
    escaped.reserve(word.size() + 2);
    escaped += u'%';
    for (const QChar c : word) {
        // The escape character must match the one in VdbLikeCondition, and is escaped itself. The
        // word 50% becomes %50!%%, which finds a literal percent sign.
        if (c == u'%' || c == u'_' || c == u'!')
            escaped += u'!';
        escaped += c;
    }
    escaped += u'%';
    return escaped;
}
