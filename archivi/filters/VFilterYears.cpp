/*
 * Splits a text into SQL statements, runs them one after the other and reports at most one pair of
 * dates for each, taken from its first row.
 */
#include "VFilterYears_p.h"
#include "VdbRecordsetBase.h"
#include <QStringList>

namespace {
QStringList splitStatements(const QString &queries)
{
    QStringList statements;
    QString current;
    bool quoted = false;
    for (qsizetype i = 0; i < queries.size(); ++i) {
        const QChar c = queries[i];
        // A doubled quote inside a literal toggles twice, so the literal stays open: 'a'';b' is
        // not split.
        if (c == QLatin1Char('\''))
            quoted = !quoted;
        if (c == QLatin1Char(';') && !quoted && i > 0) {
            statements.append(current);
            current.clear();
            continue;
        }
        current += c;
    }
    // The rest after the last separator is added even when empty; the caller skips blank
    // statements.
    statements.append(current);
    return statements;
}
} // namespace

void VFilterQueryDates(VdbDatabase *database, const QString &queries, const QString &fromColumn,
                       const QString &toColumn, const std::function<void(const QDateTime &, const QDateTime &)> &found)
{
    for (const QString &statement : splitStatements(queries)) {
        if (statement.trimmed().isEmpty())
            continue;
        VdbRecordsetBase rs(database);
        rs.Open(statement, VdbRecordsetBase::openReadOnly);
        if (!rs.IsEOF()) {
            QDateTime from, to;
            // A column that cannot be read or an invalid date drops the pair.
            if (rs.GetFieldValue(fromColumn, from) && rs.GetFieldValue(toColumn, to) && from.isValid() && to.isValid())
                found(from, to);
        }
        rs.Close();
    }
}
