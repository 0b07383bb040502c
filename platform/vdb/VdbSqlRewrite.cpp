/*
 * Turns Access-style SQL into forms the rest of the layer can use, working on the text alone
 * without a connection. One function moves each row count from behind SELECT to a LIMIT at the end
 * of that same SELECT, nested ones included, with VdbSqlQuotes keeping quoted text out of it. The
 * other recognises two spellings of dropping an index and hands back the bare names.
 */
#include "VdbSqlRewrite_p.h"
#include "VdbSqlQuotes_p.h"

#include <QRegularExpression>

namespace vdb_p {

static QString unbracket(QString s)
{
    s = s.trimmed();
    if (s.startsWith(QLatin1Char('[')) && s.endsWith(QLatin1Char(']')))
        s = s.mid(1, s.size() - 2);
    return s;
}

// Whether the text holds TOP as a word between blanks, as the keyword
// stands: most statements that hold the letters hold them inside a name
// ("FormatoPrezzo"), and the expression below costs far more than this.
static bool hasTopWord(const QString &sql)
{
    const QLatin1String top("TOP");
    for (qsizetype at = sql.indexOf(top, 0, Qt::CaseInsensitive); at >= 0;
         at = sql.indexOf(top, at + 1, Qt::CaseInsensitive)) {
        if (at > 0 && sql.at(at - 1).isSpace() && at + 3 < sql.size() && sql.at(at + 3).isSpace())
            return true;
    }
    return false;
}

// "SELECT TOP 5 a FROM (SELECT TOP 2 b FROM t) x" becomes "SELECT a FROM (SELECT b FROM t LIMIT 2)
// x LIMIT 5", the outer count moving first.
QString rewriteTop(QString sql)
{
    if (!hasTopWord(sql))
        return sql;
    static const QRegularExpression top(
        QStringLiteral("\\bSELECT\\s+(?:DISTINCT\\s+)?(TOP\\s+(\\d+)\\s+)"),
        QRegularExpression::CaseInsensitiveOption);
    for (int from = 0;;) {
        const QRegularExpressionMatch m = top.match(sql, from);
        if (!m.hasMatch())
            return sql;
        // Skip a match inside a quoted text or bracketed name.
        VdbSqlQuotes quotes;
        // The same quote state carries on into the scan below: the matched words before TOP hold
        // no quote marks.
        for (int i = 0; i < m.capturedStart(0); ++i)
            quotes.Outside(sql.at(i));
        if (quotes.Inside()) {
            from = int(m.capturedEnd(0));
            continue;
        }
        const QString n = m.captured(2);
        sql.remove(m.capturedStart(1), m.capturedLength(1));
        int depth = 0;
        int end = int(sql.size());
        for (int i = int(m.capturedStart(1)); i < sql.size(); ++i) {
            const QChar c = sql.at(i);
            if (!quotes.Outside(c))
                continue;
            if (c == QLatin1Char('(')) {
                ++depth;
            } else if (c == QLatin1Char(')')) {
                // A parenthesis closed at depth 0 was opened before this SELECT, so the subquery
                // ends here.
                if (depth-- == 0) {
                    end = i;
                    break;
                }
            } else if (c == QLatin1Char(';') && depth == 0) {
                end = i;
                break;
            }
        }
        int at = end;
        while (at > 0 && sql.at(at - 1).isSpace())
            --at;
        sql.insert(at, QStringLiteral(" LIMIT ") + n);
        // Resumes where TOP stood, not after the LIMIT, so that SELECTs nested in this one are
        // found too.
        from = int(m.capturedStart(1));
    }
}

// The patterns span the whole statement; on false, table and index stay untouched. "DROP INDEX [My
// Table].idx" gives "My Table" and "idx".
bool matchDropIndex(const QString &sql, QString &table, QString &index)
{
    static const QRegularExpression dropIndex(
        QStringLiteral("^\\s*DROP\\s+INDEX\\s+(\\[[^\\]]+\\]|\\w+)\\.(\\[[^\\]]+\\]|\\w+)\\s*;?\\s*$"),
        QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression dropConstraint(
        QStringLiteral("^\\s*ALTER\\s+TABLE\\s+(\\[[^\\]]+\\]|\\w+)\\s+DROP\\s+CONSTRAINT\\s+(\\[[^\\]]+\\]|\\w+)\\s*;?\\s*$"),
        QRegularExpression::CaseInsensitiveOption);
    if (!sql.contains(QLatin1String("DROP"), Qt::CaseInsensitive))
        return false;
    QRegularExpressionMatch m = dropIndex.match(sql);
    if (!m.hasMatch())
        m = dropConstraint.match(sql);
    if (!m.hasMatch())
        return false;
    table = unbracket(m.captured(1));
    index = unbracket(m.captured(2));
    return true;
}

} // namespace vdb_p
