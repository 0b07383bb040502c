#include "VdbSqliteEngine_p.h"
#include "VdbArchiveDef.h"
#include "VdbConnectionString.h"
#include "VdbDatabase.h"
#include "VdbException.h"
#include "VdbSQL.h"
#include "VdbSqlRewrite_p.h"
#include "VdbSqliteHeap.h"

#include <QAtomicInt>
#include <QFile>
#include <QFileInfo>
#include <QSqlDriver>
#include <QSqlError>
#include <QSqlResult>
#include <QUrl>
#include <sqlite3.h>

#include <cerrno>
#include <chrono>
#include <condition_variable>
#include <exception>
#include <mutex>
#include <cstring>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// SQLite's own reason (a trigger's RAISE text, the constraint that failed),
// without the driver's words for the call that met it ("Unable to fetch
// row"), which say nothing to the user.
QString sqliteText(const QSqlError &error)
{
    const QString own = error.databaseText().trimmed();
    return own.isEmpty() ? error.text() : own;
}

// A write that the system refused (a full disk, a file grown past its
// limit) reads only "disk I/O error": the system's own reason is what the
// user can act on, so it goes with the engine's text.
QString queryError(const QSqlQuery &q)
{
    QString text = sqliteText(q.lastError());
    const QVariant handle = q.driver() ? q.driver()->handle() : QVariant();
    if (!handle.isValid() || qstrcmp(handle.typeName(), "sqlite3*") != 0)
        return text;
    sqlite3 *h = *static_cast<sqlite3 *const *>(handle.constData());
    const int code = h ? sqlite3_errcode(h) & 0xff : SQLITE_OK;
    const int system = h ? sqlite3_system_errno(h) : 0;
    if ((code == SQLITE_IOERR || code == SQLITE_FULL) && system != 0)
        text += QStringLiteral(" (%1)").arg(QString::fromLocal8Bit(std::strerror(system)));
    return text;
}

const QString kMemory = QStringLiteral(":memory:");
// How long a statement waits for another connection's lock.
constexpr int kBusyMs = 10000;

// A file named for the engine so that opening it never makes it unless
// `mode` says so (rwc): the engine would otherwise make an empty file where
// one was removed meanwhile.
QString fileUri(const QString &path, const char *mode)
{
    return QUrl::fromLocalFile(QFileInfo(path).absoluteFilePath()).toString(QUrl::FullyEncoded) + QStringLiteral("?mode=")
         + QLatin1String(mode);
}

QString replacedText(const QByteArray &path)
{
    return QStringLiteral("Il file del database è stato sostituito: %1 / The database file was replaced: %1")
        .arg(QFile::decodeName(path));
}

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

bool isTextType(int type)
{
    return type == adVarChar || type == adLongVarChar || type == adVarWChar || type == adLongVarWChar || type == adGUID;
}

QString typeSql(int type)
{
    switch (type) {
    case adSmallInt:
    case adInteger:
    case adTinyInt:
    case adUnsignedTinyInt:
    case adBigInt:
        return QStringLiteral("INTEGER");
    case adBoolean:
        return QStringLiteral("BOOLEAN");
    case adSingle:
    case adDouble:
    case adCurrency:
    case adNumeric:
        return QStringLiteral("REAL");
    case adDate:
        return QStringLiteral("DATETEXT");
    case adVarBinary:
    case adLongVarBinary:
        return QStringLiteral("BLOB");
    default:
        if (isTextType(type))
            return QStringLiteral("TEXT COLLATE ") + QLatin1String(vdb_p::kNoCase);
        return QStringLiteral("BLOB");
    }
}

const VdbFieldDef *findField(const VdbTableDef &t, const char *name)
{
    const QString n = QString::fromUtf8(name);
    for (const VdbFieldDef *f = t.fields; f && f->name; ++f)
        if (n.compare(QString::fromUtf8(f->name), Qt::CaseInsensitive) == 0)
            return f;
    return nullptr;
}

} // namespace

sqlite3 *VdbSqliteEngine::HandleOf(const QSqlDatabase &db)
{
    if (!db.isValid() || !db.driver())
        return nullptr;
    QVariant v = db.driver()->handle();
    if (!v.isValid() || qstrcmp(v.typeName(), "sqlite3*") != 0)
        return nullptr;
    return *static_cast<sqlite3 **>(v.data());
}

void VdbSqliteEngine::RegisterFunctions(sqlite3 *h)
{
    if (!h)
        V_THROW(VdbException, QStringLiteral("Connessione al database non valida / Invalid database connection"));
    addFunction(h, "UCase", upperFn);
    addFunction(h, "UPPER", upperFn);
    addFunction(h, "LCase", lowerFn);
    addFunction(h, "LOWER", lowerFn);
    sqlite3_create_collation_v2(h, vdb_p::kNoCase, SQLITE_UTF16_ALIGNED, nullptr, noCaseCollation, nullptr);
}

QString VdbSqliteEngine::Translate(const QString &sql)
{
    QString table, index;
    if (vdb_p::matchDropIndex(sql, table, index))
        return QStringLiteral("DROP INDEX IF EXISTS [%1]").arg(vdb_p::engineIndexName(table, index));
    return vdb_p::rewriteTop(sql);
}

void VdbSqliteEngine::Configure(QSqlDatabase &db, const VdbConnectionString &connection, bool readOnly, bool create,
                                const QString &)
{
    // The engine keeps a count of its memory under one lock for all its
    // connections, which connections reading on two threads then wait on;
    // nothing here reads the count. It can be set only before the engine's
    // first connection, which this one may be; so can the heap that serves
    // the engine's page blocks.
    static const int uncounted = sqlite3_config(SQLITE_CONFIG_MEMSTATUS, 0);
    Q_UNUSED(uncounted);
    static const bool pageHeap = VdbSqliteHeap::Install();
    Q_UNUSED(pageHeap);
    const QString path = connection.GetDataSource();
    if (path.isEmpty())
        V_THROW(VdbException, QStringLiteral("Nessun database indicato / No database given"));
    if (path != kMemory) {
        const bool exists = QFileInfo::exists(path);
        if (create && exists)
            V_THROW(VdbException, QStringLiteral("Il database esiste già: %1 / The database already exists: %1").arg(path));
        if (!create && !exists)
            V_THROW(VdbException, QStringLiteral("Database non trovato: %1 / Database not found: %1").arg(path));
    }
    QStringList options{QStringLiteral("QSQLITE_BUSY_TIMEOUT=%1").arg(kBusyMs)};
    if (path == kMemory) {
        db.setDatabaseName(path);
    } else if (!create && ReadOnlyFolder(path)) {
        // A file in WAL mode is read through the index file beside it, which
        // a folder its user cannot write (a shared bank) cannot take: the
        // file is read as it stands, without one, and without writing.
        readOnly = true;
        db.setDatabaseName(fileUri(path, "ro") + QStringLiteral("&immutable=1"));
        options << QStringLiteral("QSQLITE_OPEN_URI");
    } else {
        db.setDatabaseName(fileUri(path, create ? "rwc" : readOnly ? "ro" : "rw"));
        options << QStringLiteral("QSQLITE_OPEN_URI");
    }
    if (readOnly)
        options << QStringLiteral("QSQLITE_OPEN_READONLY");
    db.setConnectOptions(options.join(QLatin1Char(';')));
}

bool VdbSqliteEngine::ReadOnlyFolder(const QString &path)
{
    // Only where no index file is there to share: one left by a writer is
    // used as any reader uses it.
    const QByteArray folder = QFile::encodeName(QFileInfo(path).absolutePath());
    return ::access(folder.constData(), W_OK) != 0 && (errno == EACCES || errno == EROFS) && !QFileInfo::exists(path + QStringLiteral("-shm"));
}

bool VdbSqliteEngine::OpenedReadOnly(const QSqlDatabase &db) const
{
    // The engine opens a file its user may not write for reading alone,
    // without a word.
    sqlite3 *handle = HandleOf(db);
    return handle && sqlite3_db_readonly(handle, "main") == 1;
}

void VdbSqliteEngine::Setup(VdbDatabase &db, bool readOnly)
{
    RegisterFunctions(HandleOf(db.Connection()));
    // No memory map of the file: every page a map has touched stays in the
    // process's resident memory until the connection closes (a search over
    // three data banks held ~300 MB), and reads by key through the engine's
    // own page cache measured as fast.
    const bool memory = db.GetFilePath().isEmpty();
    if (!memory) {
        // The engine opened the file a moment ago: what is at the path is it.
        m_path = QFile::encodeName(db.GetFilePath());
        struct stat info {};
        if (::stat(m_path.constData(), &info) != 0)
            V_THROW(VdbException, QStringLiteral("Database non trovato: %1 / Database not found: %1").arg(db.GetFilePath()));
        m_device = quint64(info.st_dev);
        m_inode = quint64(info.st_ino);
        m_looked.start();
    }
    if (!readOnly && !memory) {
        // WAL lets readers and one writer of other processes share the file.
        db.Query(QStringLiteral("PRAGMA journal_mode=WAL"));
        db.Query(QStringLiteral("PRAGMA synchronous=NORMAL"));
        // Takes the place of the engine's own checkpoint at commit.
        m_handle = HandleOf(db.Connection());
        sqlite3_wal_hook(m_handle, &VdbSqliteEngine::OnWalCommit, this);
    }
    if (readOnly)
        return;
    if (!TableExists(db, QStringLiteral("VdbProperties")))
        db.Execute(QStringLiteral("CREATE TABLE IF NOT EXISTS [VdbProperties] ([Name] TEXT NOT NULL PRIMARY KEY COLLATE %1, [Value] TEXT)")
                       .arg(QLatin1String(vdb_p::kNoCase)));
    if (!TableExists(db, QStringLiteral("VdbSchema")))
        db.Execute(QStringLiteral("CREATE TABLE IF NOT EXISTS [VdbSchema] ([Name] TEXT NOT NULL PRIMARY KEY COLLATE %1, [Version] INTEGER NOT NULL)")
                       .arg(QLatin1String(vdb_p::kNoCase)));
}

bool VdbSqliteEngine::IsOwnFile() const
{
    struct stat info {};
    return ::stat(m_path.constData(), &info) == 0 && quint64(info.st_dev) == m_device && quint64(info.st_ino) == m_inode;
}

bool VdbSqliteEngine::FileReplaced(bool now)
{
    // A look at the path costs a system call: statements that only read
    // look at most this often (a statement costs a few microseconds).
    constexpr qint64 kLookMs = 100;
    if (m_path.isEmpty() || m_replaced)
        return m_replaced;
    if (!now && m_looked.isValid() && !m_looked.hasExpired(kLookMs))
        return false;
    m_looked.start();
    // A file removed leaves the connection its own (nothing is at the path
    // to harm, and nothing is made there); another file there does not.
    struct stat info {};
    m_replaced = ::stat(m_path.constData(), &info) == 0 && (quint64(info.st_dev) != m_device || quint64(info.st_ino) != m_inode);
    return m_replaced;
}

bool VdbSqliteEngine::Writes(const QSqlQuery &query) const
{
    const QSqlResult *result = query.result();
    const QVariant handle = result ? result->handle() : QVariant();
    if (!handle.isValid() || qstrcmp(handle.typeName(), "sqlite3_stmt*") != 0)
        return true;
    sqlite3_stmt *statement = *static_cast<sqlite3_stmt *const *>(handle.constData());
    return statement && !sqlite3_stmt_readonly(statement);
}

bool VdbSqliteEngine::InAutocommit(const QSqlQuery &query)
{
    const QVariant handle = query.driver() ? query.driver()->handle() : QVariant();
    if (!handle.isValid() || qstrcmp(handle.typeName(), "sqlite3*") != 0)
        return true;
    sqlite3 *h = *static_cast<sqlite3 *const *>(handle.constData());
    return !h || sqlite3_get_autocommit(h);
}

void VdbSqliteEngine::Abandon(VdbDatabase &db)
{
    // Closing, the engine would copy its log (the old file's pages, or
    // those of the new file's connections, which share the log now) into
    // its own file and mark them copied in the shared index, then delete
    // the log and the index while others use them.
    if (sqlite3 *handle = HandleOf(db.Connection()))
        sqlite3_db_config(handle, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
    if (m_checkpoint.joinable())
        m_checkpoint.join();
}

VdbSqliteEngine::~VdbSqliteEngine()
{
    if (m_checkpoint.joinable())
        m_checkpoint.join();
}

int VdbSqliteEngine::OnWalCommit(void *engine, sqlite3 *handle, const char *schema, int pages)
{
    auto *self = static_cast<VdbSqliteEngine *>(engine);
    if (self->m_emptyLog) {
        EmptyLog(handle, schema);
        return SQLITE_OK;
    }
    // The threshold of the engine's own automatic checkpoint.
    constexpr int kCheckpointPages = 1000;
    if (pages >= kCheckpointPages)
        self->StartCheckpoint();
    return SQLITE_OK;
}

void VdbSqliteEngine::EmptyLog(sqlite3 *handle, const char *schema)
{
    // At once, on this connection, without waiting for readers: when one
    // still reads older pages, the log stays until the next commit.
    sqlite3_busy_timeout(handle, 0);
    sqlite3_wal_checkpoint_v2(handle, schema, SQLITE_CHECKPOINT_TRUNCATE, nullptr, nullptr);
    sqlite3_busy_timeout(handle, kBusyMs);
}

void VdbSqliteEngine::SetEmptyLogAtCommit(bool empty)
{
    m_emptyLog = empty;
    // What the opening wrote (an upgrade, say) goes now.
    if (empty && m_handle && !m_replaced)
        EmptyLog(m_handle, "main");
}

void VdbSqliteEngine::StartCheckpoint()
{
    // One at a time: a commit during a checkpoint leaves its pages to the
    // next commit's checkpoint or to the close.
    if (m_checkpointing.exchange(true))
        return;
    if (m_checkpoint.joinable())
        m_checkpoint.join();
    m_checkpoint = std::thread([this, path = m_path] {
        sqlite3 *handle = nullptr;
        // Its own connection opens what is at the path: when that is another
        // file now, the log is not that file's and is never copied into it.
        if (sqlite3_open_v2(path.constData(), &handle, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX, nullptr) == SQLITE_OK
            && IsOwnFile()) {
            // Passive: it never waits for the writer nor holds it up; what
            // a reader still needs stays in the log for the next one.
            sqlite3_wal_checkpoint_v2(handle, nullptr, SQLITE_CHECKPOINT_PASSIVE, nullptr, nullptr);
        }
        sqlite3_close(handle);
        m_checkpointing = false;
    });
}

bool VdbSqliteEngine::CommitAside(VdbDatabase &db, const std::function<void()> &answer)
{
    sqlite3 *handle = HandleOf(db.Connection());
    // A replaced file's work is dropped by the usual commit.
    if (!handle || db.m_transDepth != 1 || FileReplaced(true))
        return false;
    // The connection is the worker's alone until it ends: this thread only
    // answers. The commit writes the transaction's last pages into the log
    // and rewrites the checksums of the pages written twice; for a run of
    // 10^5 rows that is thousands of reads and writes in one call.
    std::mutex mutex;
    std::condition_variable ended;
    bool done = false;
    int rc = SQLITE_OK;
    QString error;
    std::thread worker([&] {
        const int result = sqlite3_exec(handle, "COMMIT", nullptr, nullptr, nullptr);
        const QString text = result == SQLITE_OK ? QString() : QString::fromUtf8(sqlite3_errmsg(handle));
        std::lock_guard lock(mutex);
        rc = result;
        error = text;
        done = true;
        ended.notify_one();
    });
    // What `answer` throws waits for the commit's end: the worker must be
    // joined, and the transaction's outcome is the commit's.
    std::exception_ptr thrown;
    for (;;) {
        {
            std::unique_lock lock(mutex);
            if (ended.wait_for(lock, std::chrono::milliseconds(10), [&] { return done; }))
                break;
        }
        if (!thrown) {
            try {
                answer();
            } catch (...) {
                thrown = std::current_exception();
            }
        }
    }
    worker.join();
    if (rc == SQLITE_OK) {
        db.m_transDepth = 0;
        TransactionEnded(db);
    }
    if (thrown)
        std::rethrow_exception(thrown);
    if (rc != SQLITE_OK)
        db.ThrowError(QStringLiteral("COMMIT"), error);
    return true;
}

namespace {

// The name the attached source file goes by on the target's connection.
constexpr const char *kSourceSchema = "vdb_source";

bool runOn(sqlite3 *handle, const char *sql, const char *bound = nullptr)
{
    sqlite3_stmt *stmt = nullptr;
    bool ok = sqlite3_prepare_v2(handle, sql, -1, &stmt, nullptr) == SQLITE_OK;
    if (ok && bound)
        ok = sqlite3_bind_text(stmt, 1, bound, -1, SQLITE_TRANSIENT) == SQLITE_OK;
    if (ok) {
        int rc = SQLITE_ROW;
        while ((rc = sqlite3_step(stmt)) == SQLITE_ROW) {
        }
        ok = rc == SQLITE_DONE;
    }
    sqlite3_finalize(stmt);
    return ok;
}

} // namespace

QString VdbSqliteEngine::ReadingSchema(VdbDatabase &db, const VdbDatabase &source)
{
    sqlite3 *handle = HandleOf(db.Connection());
    sqlite3 *from = HandleOf(source.Connection());
    if (!handle || !from || db.GetTransDepth() == 0)
        return {};
    if (from == handle)
        return QStringLiteral("main");
    if (sqlite3_txn_state(from, nullptr) == SQLITE_TXN_WRITE)
        return {};
    // The file at the source's path is not the one its connection reads.
    if (source.Engine() && source.Engine()->FileReplaced(true))
        return {};
    const char *path = sqlite3_db_filename(from, "main");
    if (!path || !*path)
        return {};
    const char *own = sqlite3_db_filename(handle, "main");
    if (own && std::strcmp(own, path) == 0)
        return QStringLiteral("main");
    const QString schema = QString::fromLatin1(kSourceSchema);
    if (m_attached) {
        const char *attached = sqlite3_db_filename(handle, kSourceSchema);
        // Another file stays attached until the transaction ends.
        return attached && std::strcmp(attached, path) == 0 ? schema : QString();
    }
    // The path is bound, never written into the statement; only read, a
    // file removed meanwhile is not made again.
    const QByteArray attach = QByteArrayLiteral("ATTACH ?1 AS ") + kSourceSchema;
    if (!runOn(handle, attach.constData(), fileUri(QFile::decodeName(path), "ro").toUtf8().constData()))
        return {};
    m_attached = true;
    // A file that cannot be read (a log it may not open) fails here, where
    // the copy can still go row by row.
    const QByteArray probe = QByteArrayLiteral("SELECT COUNT(*) FROM ") + kSourceSchema + ".sqlite_master";
    return runOn(handle, probe.constData()) ? schema : QString();
}

void VdbSqliteEngine::TransactionEnded(VdbDatabase &db)
{
    if (!m_attached)
        return;
    if (sqlite3 *handle = HandleOf(db.Connection())) {
        const QByteArray detach = QByteArrayLiteral("DETACH ") + kSourceSchema;
        m_attached = !runOn(handle, detach.constData());
    }
}

QString VdbSqliteEngine::FilePath(const VdbConnectionString &connection) const
{
    const QString p = connection.GetDataSource();
    return p == kMemory ? QString() : p;
}

QString VdbSqliteEngine::User(const VdbDatabase &)
{
    // A file has no login: the user of the session stands for it.
    QString user = qEnvironmentVariable("USER");
    if (user.isEmpty())
        user = qEnvironmentVariable("USERNAME");
    if (user.isEmpty())
        user = qEnvironmentVariable("LOGNAME");
    return user;
}

QString VdbSqliteEngine::ErrorText(const QSqlError &error) const
{
    return sqliteText(error);
}

QSqlQuery VdbSqliteEngine::Prepare(const QSqlDatabase &db, const QString &sql, QString &engineError)
{
    QSqlQuery q(db);
    q.setForwardOnly(true);
    if (!q.prepare(Translate(sql)))
        engineError = sqliteText(q.lastError());
    return q;
}

bool VdbSqliteEngine::Run(QSqlQuery &q, const QString &sql, const VdbValues &values, QString &engineError)
{
    q.setForwardOnly(true);
    if (!q.prepare(Translate(sql))) {
        engineError = sqliteText(q.lastError());
        return false;
    }
    for (int i = 0; i < values.size(); ++i)
        q.bindValue(i, vdb_p::storageValue(values.at(i)));
    // A change never goes into a file replaced since: the caller opens the
    // new one. Inside a transaction a recent look stands: its commit looks
    // again.
    if (Writes(q) && FileReplaced(InAutocommit(q))) {
        engineError = replacedText(m_path);
        return false;
    }
    if (!q.exec()) {
        engineError = queryError(q);
        return false;
    }
    return true;
}

qint64 VdbSqliteEngine::LastInsertId(const VdbDatabase &db)
{
    sqlite3 *h = HandleOf(db.Connection());
    return h ? sqlite3_last_insert_rowid(h) : 0;
}

QList<int> VdbSqliteEngine::ColumnTypes(const VdbDatabase &db, const QString &sql)
{
    sqlite3 *handle = HandleOf(db.Connection());
    if (!handle)
        VdbThrowException(QStringLiteral("Database non aperto / Database not open"));
    const QByteArray text = Translate(sql).toUtf8();
    sqlite3_stmt *stmt = nullptr;
    if (sqlite3_prepare_v2(handle, text.constData(), int(text.size()), &stmt, nullptr) != SQLITE_OK) {
        const QString why = QString::fromUtf8(sqlite3_errmsg(handle));
        sqlite3_finalize(stmt);
        VdbThrowException(QStringLiteral("Istruzione non valida / Invalid statement: %1").arg(why));
    }
    // The types the tables declare.
    QList<int> types;
    const int n = stmt ? sqlite3_column_count(stmt) : 0;
    for (int i = 0; i < n; ++i) {
        const char *declared = sqlite3_column_decltype(stmt, i);
        const QString t = declared ? QString::fromUtf8(declared).toUpper() : QString();
        if (t.startsWith(QLatin1String("INT")))
            types << adInteger;
        else if (t == QLatin1String("REAL") || t.startsWith(QLatin1String("DOUBLE")) || t.startsWith(QLatin1String("FLOAT")))
            types << adDouble;
        else if (t == QLatin1String("DATETEXT") || t.startsWith(QLatin1String("DATE")))
            types << adDate;
        else if (t.startsWith(QLatin1String("BOOL")))
            types << adBoolean;
        else if (t == QLatin1String("BLOB"))
            types << adLongVarBinary;
        else
            types << adVarWChar;
    }
    sqlite3_finalize(stmt);
    return types;
}

bool VdbSqliteEngine::TableExists(const VdbDatabase &db, const QString &table)
{
    QSqlQuery q = db.Query(QStringLiteral("SELECT 1 FROM sqlite_master WHERE type IN ('table','view') AND name=? COLLATE NOCASE"), {table});
    return q.next();
}

QStringList VdbSqliteEngine::TableColumns(const VdbDatabase &db, const QString &table)
{
    QStringList cols;
    QSqlQuery q = db.Query(QStringLiteral("SELECT name FROM pragma_table_info(?)"), {table});
    while (q.next())
        cols << q.value(0).toString();
    return cols;
}

bool VdbSqliteEngine::ObjectExists(const VdbDatabase &db, ObjectKind kind, const QString &name)
{
    const QString type = kind == objectIndex ? QStringLiteral("index") : QStringLiteral("trigger");
    QSqlQuery r = db.Query(QStringLiteral("SELECT 1 FROM sqlite_master WHERE type=? AND name=? COLLATE NOCASE"), {type, name});
    return r.next();
}

VdbCatalog VdbSqliteEngine::LoadCatalog(const VdbDatabase &db)
{
    VdbCatalog catalog;
    QSqlQuery q = db.Query(QStringLiteral("SELECT m.name, p.name FROM sqlite_master m JOIN pragma_table_info(m.name) p "
                                          "WHERE m.type IN ('table','view') ORDER BY m.name, p.cid"));
    while (q.next())
        catalog.columns[CatalogKey(q.value(0).toString())] << q.value(1).toString();
    q = db.Query(QStringLiteral("SELECT type, name FROM sqlite_master WHERE type IN ('index','trigger')"));
    while (q.next())
        (q.value(0).toString() == QLatin1String("index") ? catalog.indexes : catalog.triggers).insert(CatalogKey(q.value(1).toString()));
    return catalog;
}

QString VdbSqliteEngine::Quote(const char *name) const
{
    return VdbName(QString::fromUtf8(name));
}

QString VdbSqliteEngine::ColumnSql(const VdbFieldDef &f, bool primaryKey) const
{
    QString s = Quote(f.name) + QLatin1Char(' ');
    if (primaryKey && (f.attrib & vdbFieldAutoKey))
        return s + QStringLiteral("INTEGER PRIMARY KEY AUTOINCREMENT");
    s += typeSql(f.type);
    if (primaryKey)
        s += QStringLiteral(" PRIMARY KEY");
    return s;
}

bool VdbSqliteEngine::BuildsIndex(const VdbIndexDef &index) const
{
    // The key lives in the table; indexes in the server dialect only on servers.
    return !(index.primary || index.kind == vdbIndexPrimary || index.kind == vdbIndexServerSql);
}

QString VdbSqliteEngine::IndexName(const VdbTableDef &table, const VdbIndexDef &index) const
{
    return vdb_p::engineIndexName(QString::fromUtf8(table.name), QString::fromUtf8(index.name));
}

QStringList VdbSqliteEngine::IndexSql(const VdbTableDef &t, const VdbIndexDef &i) const
{
    QStringList cols;
    for (int c = 0; c < 11 && i.columns[c].column; ++c) {
        const VdbFieldDef *f = findField(t, i.columns[c].column);
        QString col = Quote(i.columns[c].column);
        if (i.unique) {
            // Two empty values count as equal, as on a server: index the
            // value with NULL replaced by a value no column holds.
            col = vdb_p::uniqueIndexColumn(col);
            if (f && isTextType(f->type))
                col += QStringLiteral(" COLLATE ") + QLatin1String(vdb_p::kNoCase);
        }
        if (i.columns[c].order)
            col += QStringLiteral(" DESC");
        cols << col;
    }
    if (cols.isEmpty())
        return {};
    return {QStringLiteral("CREATE %1INDEX IF NOT EXISTS [%2] ON %3 (%4)")
                .arg(i.unique ? QStringLiteral("UNIQUE ") : QString(), IndexName(t, i),
                     Quote(t.name), cols.join(QLatin1Char(',')))};
}

QStringList VdbSqliteEngine::CascadeSql(const VdbTableDef &t, const VdbFieldDef &f) const
{
    return {QStringLiteral("CREATE TRIGGER IF NOT EXISTS [%1] AFTER DELETE ON %2 FOR EACH ROW "
                           "BEGIN DELETE FROM %3 WHERE %4 = OLD.%5; END")
                .arg(CascadeName(t, f), Quote(f.refTable), Quote(t.name), Quote(f.name), Quote(f.refColumn))};
}

QStringList VdbSqliteEngine::ProcedureNames(const VdbProcedureDef &p) const
{
    // Triggers in the server dialect are built on servers only.
    if (p.kind != vdbProcTrigger || !p.text || !p.name)
        return {};
    return {QString::fromUtf8(p.name)};
}

QStringList VdbSqliteEngine::ProcedureSql(const VdbProcedureDef &p) const
{
    if (ProcedureNames(p).isEmpty())
        return {};
    return {QString::fromUtf8(p.text)};
}

void VdbSqliteEngine::Backup(const QString &sourcePath, const QString &targetPath)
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
            RegisterFunctions(HandleOf(db));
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
