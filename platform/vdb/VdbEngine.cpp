#include "VdbEngine_p.h"
#include "VdbException.h"
#include "VdbSqlQuotes_p.h"

#include <QDateTime>
#include <QRegularExpression>
#include <QSqlDriver>
#include <QSqlQuery>
#include <QSqlError>
#include <QFile>
#include <QAtomicInt>
#include <sqlite3.h>

#include <cerrno>
#include <cstring>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace vdb_p {

QStringList declaredTypes(sqlite3 *handle, const QString &sql)
{
    if (!handle)
        VdbThrowException(QStringLiteral("Database non aperto / Database not open"));
    const QByteArray text = sql.toUtf8();
    sqlite3_stmt *stmt = nullptr;
    if (sqlite3_prepare_v2(handle, text.constData(), int(text.size()), &stmt, nullptr) != SQLITE_OK) {
        const QString why = QString::fromUtf8(sqlite3_errmsg(handle));
        sqlite3_finalize(stmt);
        VdbThrowException(QStringLiteral("Istruzione non valida / Invalid statement: %1").arg(why));
    }
    QStringList types;
    const int n = stmt ? sqlite3_column_count(stmt) : 0;
    for (int i = 0; i < n; ++i) {
        const char *t = sqlite3_column_decltype(stmt, i);
        types << (t ? QString::fromUtf8(t) : QString());
    }
    sqlite3_finalize(stmt);
    return types;
}

sqlite3 *handleOf(const QSqlDatabase &db)
{
    if (!db.isValid() || !db.driver())
        return nullptr;
    QVariant v = db.driver()->handle();
    if (!v.isValid() || qstrcmp(v.typeName(), "sqlite3*") != 0)
        return nullptr;
    return *static_cast<sqlite3 **>(v.data());
}

namespace {

QString textArg(sqlite3_value *v)
{
    const void *p = sqlite3_value_text16(v);
    const int bytes = sqlite3_value_bytes16(v);
    return QString(reinterpret_cast<const QChar *>(p), bytes / 2);
}

void resultText(sqlite3_context *ctx, const QString &s)
{
    sqlite3_result_text16(ctx, s.utf16(), int(s.size() * 2), SQLITE_TRANSIENT);
}

void upperFn(sqlite3_context *ctx, int, sqlite3_value **argv)
{
    if (sqlite3_value_type(argv[0]) == SQLITE_NULL) {
        sqlite3_result_null(ctx);
        return;
    }
    resultText(ctx, textArg(argv[0]).toUpper());
}

void lowerFn(sqlite3_context *ctx, int, sqlite3_value **argv)
{
    if (sqlite3_value_type(argv[0]) == SQLITE_NULL) {
        sqlite3_result_null(ctx);
        return;
    }
    resultText(ctx, textArg(argv[0]).toLower());
}

int noCaseCollation(void *, int len1, const void *p1, int len2, const void *p2)
{
    const QStringView a(reinterpret_cast<const QChar *>(p1), len1 / 2);
    const QStringView b(reinterpret_cast<const QChar *>(p2), len2 / 2);
    return a.compare(b, Qt::CaseInsensitive);
}

void addFunction(sqlite3 *h, const char *name, void (*fn)(sqlite3_context *, int, sqlite3_value **))
{
    sqlite3_create_function_v2(h, name, 1, SQLITE_UTF16 | SQLITE_DETERMINISTIC, nullptr, fn,
                               nullptr, nullptr, nullptr);
}

} // namespace

void registerFunctions(sqlite3 *h)
{
    if (!h)
        V_THROW(VdbException, QStringLiteral("Connessione al database non valida / Invalid database connection"));
    addFunction(h, "UCase", upperFn);
    addFunction(h, "UPPER", upperFn);
    addFunction(h, "LCase", lowerFn);
    addFunction(h, "LOWER", lowerFn);
    sqlite3_create_collation_v2(h, kNoCase, SQLITE_UTF16_ALIGNED, nullptr, noCaseCollation, nullptr);
}

QString uniqueIndexColumn(const QString &quotedColumn)
{
    return QStringLiteral("IFNULL(%1,x'')").arg(quotedColumn);
}

QString engineIndexName(const QString &table, const QString &index)
{
    return table + QLatin1Char('_') + index;
}

static QString unbracket(QString s)
{
    s = s.trimmed();
    if (s.startsWith(QLatin1Char('[')) && s.endsWith(QLatin1Char(']')))
        s = s.mid(1, s.size() - 2);
    return s;
}

// Rewrites every "SELECT [DISTINCT] TOP n" into a LIMIT at the end of that
// SELECT's own scope (the closing parenthesis of a subquery or the end).
static QString rewriteTop(QString sql)
{
    static const QRegularExpression top(
        QStringLiteral("\\bSELECT\\s+(?:DISTINCT\\s+)?(TOP\\s+(\\d+)\\s+)"),
        QRegularExpression::CaseInsensitiveOption);
    for (int from = 0;;) {
        const QRegularExpressionMatch m = top.match(sql, from);
        if (!m.hasMatch())
            return sql;
        // Skip a match inside a quoted text or bracketed name.
        VdbSqlQuotes quotes;
        for (int i = 0; i < m.capturedStart(0); ++i)
            quotes.Outside(sql.at(i));
        if (quotes.Inside()) {
            from = m.capturedEnd(0);
            continue;
        }
        const QString n = m.captured(2);
        sql.remove(m.capturedStart(1), m.capturedLength(1));
        int depth = 0;
        int end = int(sql.size());
        for (int i = m.capturedStart(1); i < sql.size(); ++i) {
            const QChar c = sql.at(i);
            if (!quotes.Outside(c))
                continue;
            if (c == QLatin1Char('(')) {
                ++depth;
            } else if (c == QLatin1Char(')')) {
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
        from = m.capturedStart(1);
    }
}

QString translateSql(const QString &sql)
{
    static const QRegularExpression dropIndex(
        QStringLiteral("^\\s*DROP\\s+INDEX\\s+(\\[[^\\]]+\\]|\\w+)\\.(\\[[^\\]]+\\]|\\w+)\\s*;?\\s*$"),
        QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression dropConstraint(
        QStringLiteral("^\\s*ALTER\\s+TABLE\\s+(\\[[^\\]]+\\]|\\w+)\\s+DROP\\s+CONSTRAINT\\s+(\\[[^\\]]+\\]|\\w+)\\s*;?\\s*$"),
        QRegularExpression::CaseInsensitiveOption);

    QRegularExpressionMatch m = dropIndex.match(sql);
    if (!m.hasMatch())
        m = dropConstraint.match(sql);
    if (m.hasMatch()) {
        return QStringLiteral("DROP INDEX IF EXISTS [%1]")
            .arg(engineIndexName(unbracket(m.captured(1)), unbracket(m.captured(2))));
    }
    if (sql.contains(QLatin1String("TOP"), Qt::CaseInsensitive))
        return rewriteTop(sql);
    return sql;
}

QVariant storageValue(const QVariant &value)
{
    switch (value.typeId()) {
    case QMetaType::QString:
        // The engine would store half a character as a replacement mark.
        if (!value.toString().isValidUtf16())
            V_THROW(VdbException, QStringLiteral("Il testo contiene un carattere spezzato (UTF-16 non valido): non può "
                                                 "essere salvato / The text holds a broken character (invalid UTF-16): "
                                                 "it cannot be stored"));
        return value;
    case QMetaType::QDateTime: {
        const QDateTime dt = value.toDateTime();
        if (!dt.isValid())
            return QVariant(QMetaType::fromType<QString>());
        return dt.toLocalTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    }
    case QMetaType::QDate: {
        const QDate d = value.toDate();
        if (!d.isValid())
            return QVariant(QMetaType::fromType<QString>());
        return d.toString(QStringLiteral("yyyy-MM-dd")) + QStringLiteral(" 00:00:00");
    }
    case QMetaType::Bool:
        return value.toBool() ? 1 : 0;
    default:
        return value;
    }
}

void backupFileTo(const QString &sourcePath, const QString &targetPath)
{
    const QByteArray source = QFile::encodeName(sourcePath);
    const QByteArray target = QFile::encodeName(targetPath);
    const auto fail = [&targetPath](const QString &engineText) {
        VdbException e(QStringLiteral("Copia di sicurezza non riuscita / Backup copy failed: %1").arg(targetPath),
                       __FILE__, __LINE__);
        e.setEngineText(engineText);
        return e;
    };
    struct stat info {};
    if (::stat(source.constData(), &info) != 0)
        throw fail(QString::fromLocal8Bit(std::strerror(errno)));
    // The copy is made in an empty file that already has the database's
    // mode, so that it is never readable by more people than the database.
    QFile::remove(targetPath);
    const int fd = ::open(target.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (fd < 0)
        throw fail(QString::fromLocal8Bit(std::strerror(errno)));
    const bool modeSet = ::fchmod(fd, info.st_mode & 07777) == 0;
    const int error = errno;
    ::close(fd);
    if (!modeSet) {
        QFile::remove(targetPath);
        throw fail(QString::fromLocal8Bit(std::strerror(error)));
    }
    // A connection of its own, that only reads: the caller's connection may
    // hold a write transaction, in which the engine makes no copy.
    static QAtomicInt counter;
    const QString name = QStringLiteral("vdb-backup-%1").arg(counter.fetchAndAddRelaxed(1) + 1);
    QString engineText;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
        db.setDatabaseName(sourcePath);
        db.setConnectOptions(QStringLiteral("QSQLITE_BUSY_TIMEOUT=10000;QSQLITE_OPEN_READONLY"));
        if (!db.open()) {
            engineText = db.lastError().text();
        } else {
            // Indexes with the layer's collation are rebuilt in the copy.
            registerFunctions(handleOf(db));
            QSqlQuery q(db);
            q.prepare(QStringLiteral("VACUUM INTO ?"));
            q.addBindValue(targetPath);
            if (!q.exec())
                engineText = q.lastError().text();
        }
        db.close();
    }
    QSqlDatabase::removeDatabase(name);
    if (!engineText.isEmpty()) {
        QFile::remove(targetPath);
        throw fail(engineText);
    }
}

} // namespace vdb_p

namespace vdb_p {

QDateTime dateFromStorage(const QVariant &value)
{
    if (value.isNull())
        return {};
    if (value.typeId() == QMetaType::QDateTime)
        return value.toDateTime();
    const QString s = value.toString().trimmed();
    QDateTime dt = QDateTime::fromString(s, QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    if (!dt.isValid())
        dt = QDateTime::fromString(s, Qt::ISODateWithMs);
    if (!dt.isValid()) {
        const QDate d = QDate::fromString(s.left(10), QStringLiteral("yyyy-MM-dd"));
        if (d.isValid())
            dt = QDateTime(d, QTime(0, 0));
    }
    return dt;
}

} // namespace vdb_p
