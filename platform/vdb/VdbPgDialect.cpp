/*
 * Turns the program's SQL into PostgreSQL's. Translate sends a DROP INDEX its own way and runs
 * other text through Translator, one pass from left to right that copies, renames or drops each
 * piece and cuts the output at every "?". The resulting Statement is then joined again with
 * numbered parameters or with literals. Names written in brackets or quotes go through ObjectName,
 * which fits them to the server's length limit. Triggers written for another server are parsed
 * into table, events, condition and message, and rebuilt as one function with a trigger for each
 * event.
 */
#include "VdbPgDialect_p.h"
#include "VdbEngine_p.h"
#include "VdbException.h"
#include "VdbSqlRewrite_p.h"

#include <QCryptographicHash>
#include <QRegularExpression>
#include <QSet>
#include <vector>

namespace {

// The server keeps names of up to 63 bytes.
constexpr int kMaxName = 63;

bool isWordStart(QChar c)
{
    return c.isLetter() || c == QLatin1Char('_');
}

// The dollar sign counts as part of a word, so in a$b$ the scan does not take $b$ for the opening
// of a dollar-quoted text.
bool isWordChar(QChar c)
{
    return c.isLetterOrNumber() || c == QLatin1Char('_') || c == QLatin1Char('$');
}

// Words after which a closing parenthesis ends a subquery without a name.
bool endsUnnamedSubquery(const QString &word)
{
    // Any other word after the parenthesis is AS or the name itself. A keyword missing here would
    // be taken for a name, and the subquery would get no alias.
    static const QSet<QString> words{
        QStringLiteral("WHERE"), QStringLiteral("GROUP"), QStringLiteral("ORDER"), QStringLiteral("LIMIT"),
        QStringLiteral("OFFSET"), QStringLiteral("UNION"), QStringLiteral("EXCEPT"), QStringLiteral("INTERSECT"),
        QStringLiteral("INNER"), QStringLiteral("LEFT"), QStringLiteral("RIGHT"), QStringLiteral("FULL"),
        QStringLiteral("CROSS"), QStringLiteral("NATURAL"), QStringLiteral("JOIN"), QStringLiteral("ON"),
        QStringLiteral("USING"), QStringLiteral("HAVING"), QStringLiteral("WINDOW")};
    return words.contains(word.toUpper());
}

// Index of the parenthesis that closes the one at `open`, and of the first
// comma at its own depth (-1 when none); quoted parts are skipped.
void matchParenthesis(const QString &s, int open, int &close, int &comma)
{
    // For IFNULL(F(a,b),c) the comma inside F lies at depth 2 and is passed over, so the one
    // before c is reported. A doubled quote closes the quoted part and opens it again at once,
    // which comes to the same. With no closing parenthesis, close stays -1.
    close = -1;
    comma = -1;
    int depth = 0;
    QChar quote;
    for (int i = open; i < s.size(); ++i) {
        const QChar c = s.at(i);
        if (!quote.isNull()) {
            if (c == quote)
                quote = QChar();
            continue;
        }
        if (c == QLatin1Char('\'') || c == QLatin1Char('"'))
            quote = c;
        else if (c == QLatin1Char('['))
            quote = QLatin1Char(']');
        else if (c == QLatin1Char('('))
            ++depth;
        else if (c == QLatin1Char(')')) {
            if (--depth == 0) {
                close = i;
                return;
            }
        } else if (c == QLatin1Char(',') && depth == 1 && comma < 0)
            comma = i;
    }
}

// Single use: Run consumes the state. Each branch of its loop takes a whole token and moves i past
// it, so question marks, brackets and keywords inside strings, quoted names and line comments are
// never acted on.
class Translator {
public:
    explicit Translator(const QString &sql) : m_s(sql) {}

    VdbPgDialect::Statement Run()
    {
        const int n = int(m_s.size());
        int i = 0;
        while (i < n) {
            // A skip starts at the comma of a dropped argument and ends on the closing
            // parenthesis, which the loop still has to copy and to pop from m_subquery.
            if (!m_skips.empty() && i == m_skips.back().first) {
                i = m_skips.back().second;
                m_skips.pop_back();
                continue;
            }
            const QChar c = m_s.at(i);
            if (c == QLatin1Char('\'')) {
                i = CopyString(i);
            } else if (c == QLatin1Char('"')) {
                i = Name(i, QLatin1Char('"'));
            } else if (c == QLatin1Char('[')) {
                i = Name(i, QLatin1Char(']'));
            } else if (c == QLatin1Char('?')) {
                // Each placeholder closes a part, so n placeholders give n + 1 parts: "a=? AND
                // b=?" gives "a=", " AND b=" and an empty last one.
                m_result.parts << m_out;
                m_out.clear();
                m_prevWord.clear();
                ++i;
            } else if (c == QLatin1Char('$') && (i == 0 || !isWordChar(m_s.at(i - 1))) && DollarQuoted(i) > i) {
                // A body in the server's own dollar quotes stays as it is.
                const int end = DollarQuoted(i);
                m_out += m_s.mid(i, end - i);
                m_prevWord.clear();
                i = end;
            } else if (c == QLatin1Char('-') && i + 1 < n && m_s.at(i + 1) == QLatin1Char('-')) {
                const int end = m_s.indexOf(QLatin1Char('\n'), i);
                const int stop = end < 0 ? n : end;
                m_out += m_s.mid(i, stop - i);
                i = stop;
            } else if ((c == QLatin1Char('x') || c == QLatin1Char('X')) && i + 1 < n && m_s.at(i + 1) == QLatin1Char('\'')
                       && (i == 0 || !isWordChar(m_s.at(i - 1)))) {
                i = Binary(i);
            } else if (const int hint = isWordStart(c) ? IndexHint(i) : i; hint > i) {
                // The file engine's planner hints: the server plans alone.
                i = hint;
            } else if (isWordStart(c)) {
                i = Word(i);
            } else if (c == QLatin1Char('(')) {
                const QString prev = m_prevWord.toUpper();
                // One entry for every open parenthesis, true when it follows FROM or JOIN, so that
                // the matching close knows whether a name may be due.
                m_subquery.push_back(prev == QLatin1String("FROM") || prev == QLatin1String("JOIN"));
                m_out += c;
                m_prevWord.clear();
                ++i;
            } else if (c == QLatin1Char(')')) {
                m_out += c;
                ++i;
                const bool subquery = !m_subquery.empty() && m_subquery.back();
                if (!m_subquery.empty())
                    m_subquery.pop_back();
                // "FROM (SELECT 1) WHERE" becomes "FROM (SELECT 1) AS vdb_q1 WHERE". The counter
                // runs through the statement, so no two added names are the same.
                if (subquery && NeedsAlias(i))
                    m_out += QStringLiteral(" AS vdb_q%1").arg(++m_aliases);
                m_prevWord.clear();
            } else {
                m_out += c;
                // Blanks leave the previous word standing, otherwise "FROM (" with a space would
                // not be known as the start of a subquery.
                if (!c.isSpace())
                    m_prevWord.clear();
                ++i;
            }
        }
        m_result.parts << m_out;
        // Only a statement whose first bare word is INSERT counts; one that opens with WITH does
        // not, nor one that already has a RETURNING clause.
        m_result.plainInsert = m_firstWord.compare(QLatin1String("INSERT"), Qt::CaseInsensitive) == 0 && !m_returning;
        return m_result;
    }

private:
    // The end of a dollar-quoted text ($tag$ ... $tag$) opening at `i`;
    // `i` itself when none opens there.
    int DollarQuoted(int i) const
    {
        int j = i + 1;
        while (j < m_s.size() && (m_s.at(j).isLetter() || m_s.at(j) == QLatin1Char('_')))
            ++j;
        // "$1" is no opening, since a digit cannot stand in the tag. The tag includes both dollar
        // signs, so "$$" is a tag too. A text that is never closed runs to the end.
        if (j >= m_s.size() || m_s.at(j) != QLatin1Char('$'))
            return i;
        const QString tag = m_s.mid(i, j - i + 1);
        const int close = m_s.indexOf(tag, j + 1);
        return close < 0 ? int(m_s.size()) : close + int(tag.size());
    }

    // The word at `i` (after blanks), and where it ends.
    QString WordAt(int i, int &end) const
    {
        const int n = int(m_s.size());
        while (i < n && m_s.at(i).isSpace())
            ++i;
        end = i;
        while (end < n && isWordChar(m_s.at(end)))
            ++end;
        return m_s.mid(i, end - i).toUpper();
    }

    // The end of a hint of the file engine's planner ("INDEXED BY name",
    // "NOT INDEXED") that starts at `i`; `i` itself when none starts there.
    int IndexHint(int i) const
    {
        int end = i;
        const QString word = WordAt(i, end);
        int next = end;
        // A NOT before anything but INDEXED returns i, and Run then copies it as a plain word.
        if (word == QLatin1String("NOT"))
            return WordAt(end, next) == QLatin1String("INDEXED") ? next : i;
        if (word != QLatin1String("INDEXED") || WordAt(end, next) != QLatin1String("BY"))
            return i;
        const int n = int(m_s.size());
        while (next < n && m_s.at(next).isSpace())
            ++next;
        if (next < n && (m_s.at(next) == QLatin1Char('[') || m_s.at(next) == QLatin1Char('"'))) {
            const int close = m_s.indexOf(m_s.at(next) == QLatin1Char('[') ? QLatin1Char(']') : QLatin1Char('"'), next + 1);
            return close < 0 ? n : close + 1;
        }
        int name = next;
        WordAt(next, name);
        return name > next ? name : i;
    }

    int CopyString(int i)
    {
        const int n = int(m_s.size());
        int j = i + 1;
        while (j < n) {
            if (m_s.at(j) == QLatin1Char('\'')) {
                // A doubled apostrophe belongs to the text: 'it''s' is copied as one string.
                if (j + 1 < n && m_s.at(j + 1) == QLatin1Char('\'')) {
                    j += 2;
                    continue;
                }
                break;
            }
            ++j;
        }
        const int end = std::min(j + 1, n);
        m_out += m_s.mid(i, end - i);
        m_prevWord.clear();
        return end;
    }

    int Name(int i, QChar close)
    {
        int j = m_s.indexOf(close, i + 1);
        if (j < 0)
            j = int(m_s.size());
        // [Id] comes out as "id". Bare words are copied in their own case, and the server folds
        // them to lower case, so both spellings meet in the same name.
        m_out += VdbPgDialect::Quoted(m_s.mid(i + 1, j - i - 1));
        // The quote mark stands for "a name came last": a table called [From] before a parenthesis
        // must not pass for the keyword.
        m_prevWord = QStringLiteral("\"");
        return std::min(j + 1, int(m_s.size()));
    }

    int Binary(int i)
    {
        const int j = m_s.indexOf(QLatin1Char('\''), i + 2);
        const int end = j < 0 ? int(m_s.size()) : j;
        // X'0AFF' becomes '\x0AFF'::bytea, the server's hexadecimal form of a binary value.
        m_out += QStringLiteral("'\\x%1'::bytea").arg(m_s.mid(i + 2, end - i - 2));
        m_prevWord.clear();
        return std::min(end + 1, int(m_s.size()));
    }

    int Word(int i)
    {
        const int n = int(m_s.size());
        int j = i;
        while (j < n && isWordChar(m_s.at(j)))
            ++j;
        const QString word = m_s.mid(i, j - i);
        if (m_firstWord.isEmpty())
            m_firstWord = word;
        if (word.compare(QLatin1String("RETURNING"), Qt::CaseInsensitive) == 0)
            m_returning = true;
        int k = j;
        while (k < n && m_s.at(k).isSpace())
            ++k;
        // Only a word with a parenthesis after it, blanks allowed, is looked up as a function; a
        // column named Upper stays as it is. The return value is the end of the word, so Run
        // copies the blanks and the parenthesis itself.
        if (k < n && m_s.at(k) == QLatin1Char('('))
            m_out += Function(word, k);
        else
            m_out += word;
        m_prevWord = word;
        return j;
    }

    QString Function(const QString &word, int open)
    {
        const QString w = word.toUpper();
        if (w == QLatin1String("UCASE") || w == QLatin1String("UPPER"))
            return QStringLiteral("vdb_ucase");
        if (w == QLatin1String("LCASE") || w == QLatin1String("LOWER"))
            return QStringLiteral("vdb_lcase");
        if (w == QLatin1String("IFNULL") || w == QLatin1String("ISNULL")) {
            int close = -1, comma = -1;
            matchParenthesis(m_s, open, close, comma);
            // An empty binary as the fallback is left out altogether, so a null value stays null
            // in the result.
            if (close > 0 && comma > 0
                && m_s.mid(comma + 1, close - comma - 1).trimmed().compare(QLatin1String("x''"), Qt::CaseInsensitive) == 0) {
                // Only the first argument stays, in its parentheses.
                m_skips.push_back({comma, close});
                // With the function name gone, IFNULL([Img], x'') comes out as ("img"). For nested
                // calls the inner skip is pushed later and its comma comes earlier in the text, so
                // looking at the last entry is enough.
                return QString();
            }
            return QStringLiteral("COALESCE");
        }
        return word;
    }

    // Whether what follows a subquery's closing parenthesis at `i` leaves
    // it without a name.
    bool NeedsAlias(int i) const
    {
        const int n = int(m_s.size());
        while (i < n && m_s.at(i).isSpace())
            ++i;
        if (i >= n)
            return true;
        const QChar c = m_s.at(i);
        if (c == QLatin1Char(')') || c == QLatin1Char(',') || c == QLatin1Char(';'))
            return true;
        // A quoted or bracketed name here is the alias already, so none is added.
        if (!isWordStart(c))
            return false;
        int j = i;
        while (j < n && isWordChar(m_s.at(j)))
            ++j;
        return endsUnnamedSubquery(m_s.mid(i, j - i));
    }

    // A reference, not a copy: the text must live until Run returns.
    const QString &m_s;
    VdbPgDialect::Statement m_result;
    QString m_out;
    QString m_prevWord;
    std::vector<bool> m_subquery;
    // Filled by Function ahead of the scan and emptied by Run as it reaches each start.
    std::vector<std::pair<int, int>> m_skips; // innermost last
    int m_aliases = 0;
    QString m_firstWord;
    bool m_returning = false;
};

} // namespace

QString VdbPgDialect::Statement::Positional() const
{
    // Part i follows parameter i, counted from 1: "a=", " AND b=" and "" give "a=$1 AND b=$2".
    QString s = parts.value(0);
    for (int i = 1; i < parts.size(); ++i)
        s += QLatin1Char('$') + QString::number(i) + parts.at(i);
    return s;
}

QString VdbPgDialect::Statement::WithLiterals(const QStringList &literals) const
{
    QString s = parts.value(0);
    // Literals count from 0, so part i takes literal i - 1. One that is missing becomes NULL, and
    // those beyond the last placeholder are ignored.
    for (int i = 1; i < parts.size(); ++i)
        s += literals.value(i - 1, QStringLiteral("NULL")) + parts.at(i);
    return s;
}

VdbPgDialect::Statement VdbPgDialect::Translate(const QString &sql)
{
    QString table, index;
    // The server drops an index by its name alone, so table and index are joined into one name
    // first. An index that is not there raises no error.
    if (vdb_p::matchDropIndex(sql, table, index))
        return Statement{{QStringLiteral("DROP INDEX IF EXISTS ") + Quoted(vdb_p::engineIndexName(table, index))}};
    // The rewritten text is a temporary that Translator only refers to; it lives to the end of
    // this expression, so Run has to be called within it.
    return Translator(vdb_p::rewriteTop(sql)).Run();
}

QString VdbPgDialect::ObjectName(const QString &name)
{
    // The result is lower case and within the limit, so passing it through here again changes
    // nothing.
    const QString lower = name.toLower();
    if (lower.toUtf8().size() <= kMaxName)
        return lower;
    const QString hash = QString::fromLatin1(QCryptographicHash::hash(lower.toUtf8(), QCryptographicHash::Sha1).toHex().left(8));
    // 54 bytes of the name, an underscore and 8 hash digits make 63. The hash covers the whole
    // name, so long names with the same beginning stay apart. The limit is in bytes: 54 letters of
    // two bytes each are chopped to 27.
    QString head = lower.left(kMaxName - 9);
    while (head.toUtf8().size() > kMaxName - 9)
        head.chop(1);
    return head + QLatin1Char('_') + hash;
}

QString VdbPgDialect::Quoted(const QString &name)
{
    QString n = ObjectName(name);
    // Quotes are doubled after the name is shortened, as the limit applies to the name and not to
    // its escaped form.
    n.replace(QLatin1Char('"'), QStringLiteral("\"\""));
    return QLatin1Char('"') + n + QLatin1Char('"');
}

namespace {

struct ServerTriggerForm {
    QString table;
    QStringList events;
    QString condition; // the EXISTS query
    // Still with its apostrophes doubled as in the source, because ServerTrigger puts it between
    // apostrophes again.
    QString message;
};

ServerTriggerForm parseServerTrigger(const QString &text)
{
    // The whole text must fit: ON table FOR events AS, an optional IF (...) that is matched but
    // not kept, then BEGIN IF EXISTS (...) with a rollback and a RAISERROR. Anything else throws
    // rather than being translated in part.
    static const QRegularExpression form(
        QStringLiteral("^\\s*ON\\s+(\\[[^\\]]+\\]|\\w+)\\s+FOR\\s+([\\w\\s,]+?)\\s+AS\\s+(?:IF\\s*\\(.*?\\)\\s*)?BEGIN\\s+"
                       "IF\\s+EXISTS\\s*\\((.*)\\)\\s*BEGIN\\s+ROLLBACK\\s+TRANSACTION\\s+"
                       "RAISERROR\\s*\\(\\s*'((?:[^']|'')*)'\\s*,\\s*\\d+\\s*,\\s*\\d+\\s*\\)\\s*END\\s+END\\s*$"),
        QRegularExpression::CaseInsensitiveOption | QRegularExpression::DotMatchesEverythingOption);
    const QRegularExpressionMatch m = form.match(text);
    if (!m.hasMatch())
        V_THROW(VdbException, QStringLiteral("Trigger del server in una forma non riconosciuta / Server trigger in a form "
                                             "that is not understood"));
    ServerTriggerForm f;
    f.table = m.captured(1);
    if (f.table.startsWith(QLatin1Char('[')))
        f.table = f.table.mid(1, f.table.size() - 2);
    for (const QString &e : m.captured(2).split(QLatin1Char(','), Qt::SkipEmptyParts)) {
        const QString event = e.trimmed().toUpper();
        // A DELETE is refused: it writes no new rows for the "inserted" table that the rebuilt
        // triggers declare.
        if (event != QLatin1String("INSERT") && event != QLatin1String("UPDATE"))
            V_THROW(VdbException, QStringLiteral("Trigger del server per %1: non gestito / Server trigger for %1: not handled").arg(event));
        f.events << event;
    }
    f.condition = m.captured(3);
    f.message = m.captured(4);
    return f;
}

QString triggerName(const QString &name, const QString &event, bool first)
{
    // For "INSERT, UPDATE" the trigger TR becomes TR and TR_upd; in the other order the second one
    // is TR_ins.
    return first ? name : name + QLatin1Char('_') + event.left(3).toLower();
}

} // namespace

QStringList VdbPgDialect::ServerTriggerNames(const QString &name, const QString &text)
{
    const ServerTriggerForm f = parseServerTrigger(text);
    QStringList names;
    // Built with the same order and naming as in ServerTrigger, so these are the names its
    // triggers get, shortened but without quotes.
    for (int i = 0; i < f.events.size(); ++i)
        names << ObjectName(triggerName(name, f.events.at(i), i == 0));
    return names;
}

QStringList VdbPgDialect::ServerTrigger(const QString &name, const QString &text)
{
    // The rows the statement wrote are the transition table "inserted", as
    // on the server the definition was written for. A statement trigger of
    // the server cannot tell which columns an update named, so an update
    // checks the rule whatever it changed: the rule holds before, so the
    // check refuses only what breaks it.
    const ServerTriggerForm f = parseServerTrigger(text);
    const QString function = Quoted(name + QStringLiteral("_fn"));
    // The condition goes through the normal translation. A definition has no bound values, so a
    // placeholder in it would turn into NULL.
    const QString condition = Translate(f.condition).parts.join(QStringLiteral("NULL"));
    QStringList sql;
    // The exception makes the writing statement fail, in place of the rollback. Percent signs in
    // the message are doubled because RAISE reads a single one as a placeholder. All texts go in
    // with one arg call, so a "%1" inside the condition is not replaced in turn.
    sql << QStringLiteral("CREATE OR REPLACE FUNCTION %1() RETURNS trigger LANGUAGE plpgsql AS $vdb$\nBEGIN\n"
                          "  IF EXISTS (%2) THEN\n    RAISE EXCEPTION '%3';\n  END IF;\n  RETURN NULL;\nEND\n$vdb$")
               .arg(function, condition, QString(f.message).replace(QLatin1Char('%'), QStringLiteral("%%")));
    // One trigger for each event, since the server does not allow a transition table on a trigger
    // with several. The function comes before them in the list because they refer to it, so the
    // statements must run in this order.
    for (int i = 0; i < f.events.size(); ++i) {
        sql << QStringLiteral("CREATE OR REPLACE TRIGGER %1 AFTER %2 ON %3 REFERENCING NEW TABLE AS inserted "
                              "FOR EACH STATEMENT EXECUTE FUNCTION %4()")
                   .arg(Quoted(triggerName(name, f.events.at(i), i == 0)), f.events.at(i), Quoted(f.table), function);
    }
    return sql;
}
