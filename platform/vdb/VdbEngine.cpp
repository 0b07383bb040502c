/*
 * Holds what the storage engines share: the choice of engine by provider, table SQL built from the
 * definitions, and the conversion of values to and from their stored form. The SQL builders leave
 * quoting and column declarations to the virtual Quote and ColumnSql. A process-wide record of
 * servers that did not answer is shared by the engine objects under one mutex and keyed by
 * ServerKey.
 */
#include "VdbEngine_p.h"
#include "VdbArchiveDef.h"
#include "VdbConnectionString.h"
#include "VdbException.h"
#include "VdbPgEngine_p.h"
#include "VdbSQL.h"
#include "VdbSqliteEngine_p.h"

#include <QDateTime>
#include <QHash>
#include <QMutex>

namespace {

// The servers of the process that did not answer lately: until when, and why.
struct Unanswered {
    // On the steady clock, so that setting the system time neither stretches nor cuts the period.
    std::chrono::steady_clock::time_point until;
    QString reason;
};
QMutex g_unansweredLock;
QHash<QString, Unanswered> g_unanswered;

} // namespace

VdbEngine::~VdbEngine() = default;

void VdbEngine::MarkUnanswered(const QString &reason) const
{
    const QString key = ServerKey();
    if (key.isEmpty())
        return;
    // The key is computed before locking, so the mutex covers only the table.
    QMutexLocker locker(&g_unansweredLock);
    // A new failure replaces the old entry and restarts the period: with a timeout of 30 seconds,
    // failures at 0 and 20 keep the server marked until 50.
    g_unanswered.insert(key, {std::chrono::steady_clock::now() + std::chrono::seconds(ServerTimeout()), reason});
}

bool VdbEngine::RecentlyUnanswered(QString *reason) const
{
    QMutexLocker locker(&g_unansweredLock);
    const auto it = g_unanswered.constFind(ServerKey());
    // An expired entry stays in the table but counts as absent; the caller's reason is then left
    // untouched.
    if (it == g_unanswered.cend() || std::chrono::steady_clock::now() >= it->until)
        return false;
    if (reason)
        *reason = it->reason;
    return true;
}

std::unique_ptr<VdbEngine> VdbEngine::ForConnection(const VdbConnectionString &connection)
{
    if (connection.IsProviderMSJet())
        return std::make_unique<VdbSqliteEngine>();
    if (connection.IsProviderPostgreSQL())
        return std::make_unique<VdbPgEngine>();
    V_THROW(VdbException, QStringLiteral("Tipo di database non supportato: %1 / Unsupported database provider: %1")
                              .arg(connection.GetProvider()));
}

QString VdbEngine::AddColumnSql(const VdbTableDef &t, const VdbFieldDef &f) const
{
    return QStringLiteral("ALTER TABLE %1 ADD COLUMN %2").arg(Quote(t.name), ColumnSql(f, false));
}

QString VdbEngine::CreateTableSql(const VdbTableDef &t) const
{
    const VdbIndexDef *pk = nullptr;
    // The first index marked primary in either way wins; an entry without a name ends the list.
    for (const VdbIndexDef *i = t.indexes; i && i->name && !pk; ++i)
        if (i->primary || i->kind == vdbIndexPrimary)
            pk = i;
    int pkCols = 0;
    // Counts key columns up to the first empty slot, and stops at 11 when no slot is empty.
    while (pk && pkCols < 11 && pk->columns[pkCols].column)
        ++pkCols;
    // A single-column key is declared on the column; an automatic counter is
    // always the key.
    const char *singleKey = pkCols == 1 ? pk->columns[0].column : nullptr;
    QStringList parts;
    bool autoKeyDone = false;
    for (const VdbFieldDef *f = t.fields; f && f->name; ++f) {
        bool isKey = singleKey && QString::fromUtf8(singleKey).compare(QString::fromUtf8(f->name), Qt::CaseInsensitive) == 0;
        // A counter becomes the key when the key index is absent or has one column. With a
        // composite key it must not, since a table takes only one PRIMARY KEY and the clause below
        // declares it.
        if ((f->attrib & vdbFieldAutoKey) && !autoKeyDone && pkCols <= 1)
            isKey = true;
        if (isKey)
            autoKeyDone = true;
        parts << ColumnSql(*f, isKey);
    }
    if (pkCols > 1) {
        QStringList cols;
        for (int i = 0; i < pkCols; ++i)
            cols << Quote(pk->columns[i].column);
        parts << QStringLiteral("PRIMARY KEY (%1)").arg(cols.join(QLatin1Char(',')));
    }
    return QStringLiteral("CREATE TABLE %1 (%2)").arg(Quote(t.name), parts.join(QStringLiteral(", ")));
}

QStringList VdbEngine::AutoKeySql(const VdbTableDef &, const VdbFieldDef &) const
{
    return {};
}

QString VdbEngine::CascadeName(const VdbTableDef &t, const VdbFieldDef &f) const
{
    return QStringLiteral("%1_%2_Cascade").arg(QString::fromUtf8(t.name), QString::fromUtf8(f.name));
}

void VdbEngine::LockSchema(VdbDatabase &)
{
}

void VdbEngine::Backup(const QString &, const QString &)
{
    V_THROW(VdbException, QStringLiteral("Copia di sicurezza non disponibile / Backup copy not available"));
}

namespace vdb_p {

QString engineIndexName(const QString &table, const QString &index)
{
    return table + QLatin1Char('_') + index;
}

QString uniqueIndexColumn(const QString &quotedColumn)
{
    // A unique index in SQLite treats nulls as different from each other. Indexing an empty blob
    // in their place makes two nulls collide, and a blob never equals a text or a number.
    return QStringLiteral("IFNULL(%1,x'')").arg(quotedColumn);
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
        // A server refuses it with a raw error; a file would cut the text.
        if (value.toString().contains(QChar(0)))
            V_THROW(VdbException, QStringLiteral("Il testo contiene il carattere nullo (NUL): non può essere salvato / "
                                                 "The text holds the null character (NUL): it cannot be stored"));
        return value;
    case QMetaType::QDateTime: {
        const QDateTime dt = value.toDateTime();
        if (!dt.isValid())
            return QVariant(QMetaType::fromType<QString>());
        // A UTC value is shifted to local time first, and fractions of a second are dropped:
        // 10:00:00.750 is stored as 10:00:00.
        return dt.toLocalTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    }
    case QMetaType::QDate: {
        const QDate d = value.toDate();
        if (!d.isValid())
            return QVariant(QMetaType::fromType<QString>());
        // Midnight is added so that dates and date-times share one text form, which also sorts in
        // time order.
        return d.toString(QStringLiteral("yyyy-MM-dd")) + QStringLiteral(" 00:00:00");
    }
    case QMetaType::Bool:
        return value.toBool() ? 1 : 0;
    default:
        return value;
    }
}

QDateTime dateFromStorage(const QVariant &value)
{
    if (value.isNull())
        return {};
    if (value.typeId() == QMetaType::QDateTime)
        return value.toDateTime();
    const QString s = value.toString().trimmed();
    // Tries the stored form first, then ISO text, then the first ten characters alone: "2024-03-05
    // xx" fails twice and reads as midnight of that day. Text that fails all three gives an
    // invalid date-time.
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
