#include "VdbDatabase.h"
#include "VdbArchiveDef.h"
#include "VdbConnectionString.h"
#include "VdbEngine_p.h"
#include "VdbException.h"
#include "VdbSchemaCheck_p.h"

#include <QAtomicInt>
#include <QDir>
#include <QFileInfo>
#include <QSqlError>
#include <QSqlRecord>
#include <QStandardPaths>
#include <QCoreApplication>

namespace {

QAtomicInt g_connectionCounter;
bool g_ask = false;
VdbCheckProcedure g_checkProcedure = nullptr;
int g_conversionDepth = 0;

QString memoryName()
{
    return QStringLiteral(":memory:");
}

} // namespace

VdbDatabase::VdbDatabase() = default;

VdbDatabase::VdbDatabase(const QString &name)
    : m_name(name)
{
}

VdbDatabase::~VdbDatabase()
{
    try {
        Close();
    } catch (...) {
    }
}

void VdbDatabase::Open(const QString &name, int flags)
{
    m_name = name;
    OpenConnection(name, flags, false);
    if (!(flags & flagNoCheck))
        RunCheckProcedure();
}

void VdbDatabase::Open()
{
    Open(m_name, m_nFlags & (flagReadOnly | flagServer));
}

void VdbDatabase::Create(const QString &name, int flags)
{
    m_name = name;
    OpenConnection(name, flags & ~flagReadOnly, true);
    if (!(flags & flagNoCheck))
        RunCheckProcedure();
}

void VdbDatabase::RunCheckProcedure()
{
    if (!g_checkProcedure || g_conversionDepth > 0)
        return;
    m_lastSchemaError.clear();
    if (g_checkProcedure(this) == 0) {
        // The user learns why: the cause the schema check found, if any.
        QString text = QStringLiteral("Il database non è valido: %1 / The database is not valid: %1").arg(GetShowText());
        if (!m_lastSchemaError.isEmpty())
            text += QLatin1Char('\n') + m_lastSchemaError;
        Close();
        V_THROW(VdbException, text);
    }
}

void VdbDatabase::OpenConnection(const QString &name, int flags, bool create)
{
    Close();
    const VdbConnectionString cs(name);
    if (!cs.IsProviderMSJet())
        V_THROW(VdbException, QStringLiteral("Tipo di database non supportato: %1 / Unsupported database provider: %1").arg(cs.GetProvider()));
    const QString path = cs.GetDataSource();
    if (path.isEmpty())
        V_THROW(VdbException, QStringLiteral("Nessun database indicato / No database given"));
    const bool memory = path == memoryName();
    bool readOnly = (flags & flagReadOnly) || cs.IsModeReadOnly();
    if (!memory) {
        const bool exists = QFileInfo::exists(path);
        if (create && exists)
            V_THROW(VdbException, QStringLiteral("Il database esiste già: %1 / The database already exists: %1").arg(path));
        if (!create && !exists)
            V_THROW(VdbException, QStringLiteral("Database non trovato: %1 / Database not found: %1").arg(path));
    }

    m_connectionName = QStringLiteral("vdb-%1").arg(g_connectionCounter.fetchAndAddRelaxed(1) + 1);
    m_db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), m_connectionName);
    m_db.setDatabaseName(path);
    QStringList options{QStringLiteral("QSQLITE_BUSY_TIMEOUT=10000")};
    if (readOnly)
        options << QStringLiteral("QSQLITE_OPEN_READONLY");
    m_db.setConnectOptions(options.join(QLatin1Char(';')));
    if (!m_db.open()) {
        const QString err = m_db.lastError().text();
        m_db = QSqlDatabase();
        QSqlDatabase::removeDatabase(m_connectionName);
        m_connectionName.clear();
        VdbException e(QStringLiteral("Impossibile aprire il database: %1 / Cannot open the database: %1").arg(path),
                       __FILE__, __LINE__);
        e.setEngineText(err);
        throw e;
    }
    // The server flag is the caller's: it chooses the dialect and the server's
    // ways (data path, permissions) on an engine that can stand in for one.
    m_nFlags = flagOpen | (readOnly ? flagReadOnly : 0) | (flags & flagServer);
    m_transDepth = 0;
    m_propertiesLoaded = false;
    m_properties.clear();
    m_connectionProperties.clear();
    try {
        vdb_p::registerFunctions(vdb_p::handleOf(m_db));
        if (!memory) {
            // Pages read through a memory map cost neither a system call nor
            // a copy each: look-ups by key in a large data bank touch many.
            Query(QStringLiteral("PRAGMA mmap_size=268435456"));
        }
        if (!readOnly && !memory) {
            // WAL lets readers and one writer of other processes share the file.
            Query(QStringLiteral("PRAGMA journal_mode=WAL"));
            Query(QStringLiteral("PRAGMA synchronous=NORMAL"));
        }
        if (!readOnly)
            EnsureBookkeeping();
    } catch (...) {
        Close();
        throw;
    }
}

void VdbDatabase::EnsureBookkeeping()
{
    if (!TableExists(QStringLiteral("VdbProperties")))
        Execute(QStringLiteral("CREATE TABLE IF NOT EXISTS [VdbProperties] ([Name] TEXT NOT NULL PRIMARY KEY COLLATE %1, [Value] TEXT)")
                    .arg(QLatin1String(vdb_p::kNoCase)));
    if (!TableExists(QStringLiteral("VdbSchema")))
        Execute(QStringLiteral("CREATE TABLE IF NOT EXISTS [VdbSchema] ([Name] TEXT NOT NULL PRIMARY KEY COLLATE %1, [Version] INTEGER NOT NULL)")
                    .arg(QLatin1String(vdb_p::kNoCase)));
}

void VdbDatabase::Close()
{
    if (m_connectionName.isEmpty())
        return;
    if (m_db.isOpen() && m_transDepth > 0) {
        // Unfinished work is not kept.
        QSqlQuery q(m_db);
        q.exec(QStringLiteral("ROLLBACK"));
    }
    m_db.close();
    m_db = QSqlDatabase();
    QSqlDatabase::removeDatabase(m_connectionName);
    m_connectionName.clear();
    m_nFlags &= ~flagOpen;
    m_transDepth = 0;
    m_propertiesLoaded = false;
    m_properties.clear();
    m_connectionProperties.clear();
}

QString VdbDatabase::GetShowText() const
{
    return VdbConnectionString(m_name).GetShowText();
}

QString VdbDatabase::GetFilePath() const
{
    const VdbConnectionString cs(m_name);
    const QString p = cs.GetDataSource();
    return p == memoryName() ? QString() : p;
}

bool VdbDatabase::IsSame(const VdbDatabase &other) const
{
    if (this == &other)
        return true;
    if (GetFilePath().isEmpty() || other.GetFilePath().isEmpty())
        return false; // in-memory databases are private to their connection
    return VdbConnectionString(m_name) == VdbConnectionString(other.m_name);
}

QString VdbDatabase::GetIdentity() const
{
    const VdbConnectionString cs(m_name);
    VdbConnectionString identity;
    if (!cs.GetProvider().isEmpty())
        identity.SetValue(QStringLiteral("Provider"), cs.GetProvider());
    QString source = cs.GetDataSource();
    if (!source.isEmpty() && source != memoryName() && cs.IsProviderMSJet()) {
        const QFileInfo file(source);
        source = file.exists() ? file.canonicalFilePath() : file.absoluteFilePath();
    }
    if (!source.isEmpty())
        identity.SetDataSource(source);
    if (!cs.GetInitialCatalog().isEmpty())
        identity.SetInitialCatalog(cs.GetInitialCatalog());
    return identity.GetText();
}

bool VdbDatabase::HasIdentity(const QString &identity) const
{
    if (identity.isEmpty() || (GetFilePath().isEmpty() && VdbConnectionString(m_name).GetInitialCatalog().isEmpty()))
        return false; // in-memory databases are private to their connection
    VdbDatabase other;
    other.SetName(identity);
    return VdbConnectionString(GetIdentity()) == VdbConnectionString(other.GetIdentity());
}

void VdbDatabase::CopyProperty(const VdbDatabase &source)
{
    m_name = source.m_name;
    m_nFlags = (m_nFlags & flagOpen) | (source.m_nFlags & ~flagOpen);
}

void VdbDatabase::SetAsk(bool ask)
{
    g_ask = ask;
}

bool VdbDatabase::IsAsk()
{
    return g_ask;
}

bool VdbDatabase::LoadSettings(const QString &section)
{
    VdbConnectionString cs;
    if (!cs.ReadFromRegistry(section))
        return false;
    m_name = cs.GetText();
    return true;
}

void VdbDatabase::StoreSettings(const QString &section) const
{
    VdbConnectionString(m_name).WriteToRegistry(section);
}

void VdbDatabase::ThrowError(const QString &what, const QString &engineText) const
{
    VdbException e(QStringLiteral("Errore del database / Database error: %1\n%2").arg(engineText, what), __FILE__, __LINE__);
    e.setEngineText(engineText);
    throw e;
}

QSqlQuery VdbDatabase::Prepare(const QString &sql) const
{
    if (!IsOpen())
        V_THROW(VdbException, QStringLiteral("Il database non è aperto / The database is not open"));
    QSqlQuery q(m_db);
    q.setForwardOnly(true);
    const QString text = vdb_p::translateSql(sql);
    if (!q.prepare(text))
        ThrowError(sql, q.lastError().text());
    return q;
}

void VdbDatabase::Bind(QSqlQuery &query, const VdbValues &values)
{
    for (int i = 0; i < values.size(); ++i)
        query.bindValue(i, vdb_p::storageValue(values.at(i)));
}

void VdbDatabase::Exec(QSqlQuery &query, const QString &sqlForMessage) const
{
    if (!query.exec())
        ThrowError(sqlForMessage.isEmpty() ? query.lastQuery() : sqlForMessage, query.lastError().text());
}

QSqlQuery VdbDatabase::Query(const QString &sql, const VdbValues &values) const
{
    QSqlQuery q = Prepare(sql);
    Bind(q, values);
    Exec(q, sql);
    return q;
}

int VdbDatabase::Execute(const QString &sql, const VdbValues &values)
{
    QSqlQuery q = Query(sql, values);
    const int n = q.numRowsAffected();
    q.finish();
    return n < 0 ? 0 : n;
}

static QString whereClause(const QString &condition)
{
    return condition.trimmed().isEmpty() ? QString() : QStringLiteral(" WHERE ") + condition;
}

bool VdbDatabase::LookupVariant(QVariant &out, const QString &column, const QString &table, const QString &condition,
                                const VdbValues &values)
{
    QSqlQuery q = Query(QStringLiteral("SELECT TOP 1 %1 FROM %2%3").arg(column, table, whereClause(condition)), values);
    if (!q.next())
        return false;
    out = q.value(0);
    return true;
}

int VdbDatabase::Update(const QVariant &value, const QString &column, const QString &table, const QString &condition,
                        const VdbValues &values)
{
    QVariantList all;
    all.reserve(values.size() + 1);
    all << value << values;
    return Execute(QStringLiteral("UPDATE %1 SET %2=?%3").arg(table, column, whereClause(condition)), all);
}

int VdbDatabase::Delete(const QString &table, const QString &condition, const VdbValues &values)
{
    return Execute(QStringLiteral("DELETE FROM %1%2").arg(table, whereClause(condition)), values);
}

QString VdbDatabase::GetProperty(const QString &name) const
{
    if (!IsOpen())
        return {};
    if (!m_propertiesLoaded) {
        m_properties.clear();
        if (TableExists(QStringLiteral("VdbProperties"))) {
            QSqlQuery q = Query(QStringLiteral("SELECT [Name],[Value] FROM [VdbProperties]"));
            while (q.next())
                m_properties.insert(q.value(0).toString().toCaseFolded(), q.value(1).toString());
        }
        m_propertiesLoaded = true;
    }
    return m_properties.value(name.toCaseFolded());
}

void VdbDatabase::SetProperty(const QString &name, const QString &value)
{
    Execute(QStringLiteral("INSERT INTO [VdbProperties] ([Name],[Value]) VALUES (?,?) "
                           "ON CONFLICT([Name]) DO UPDATE SET [Value]=excluded.[Value]"),
            {name, value});
    if (m_propertiesLoaded)
        m_properties.insert(name.toCaseFolded(), value);
}

void VdbDatabase::RemoveProperty(const QString &name)
{
    if (!TableExists(QStringLiteral("VdbProperties")))
        return;
    Execute(QStringLiteral("DELETE FROM [VdbProperties] WHERE [Name]=?"), {name});
    m_properties.remove(name.toCaseFolded());
}

QString VdbDatabase::GetUser() const
{
    QString user = qEnvironmentVariable("USER");
    if (user.isEmpty())
        user = qEnvironmentVariable("USERNAME");
    if (user.isEmpty())
        user = qEnvironmentVariable("LOGNAME");
    return user;
}

void VdbDatabase::BeginTrans()
{
    if (m_transDepth == 0)
        Execute(QStringLiteral("BEGIN IMMEDIATE"));
    else
        Execute(QStringLiteral("SAVEPOINT vdb_%1").arg(m_transDepth));
    ++m_transDepth;
}

void VdbDatabase::CommitTrans()
{
    if (m_transDepth <= 0)
        V_THROW(VdbException, QStringLiteral("Nessuna transazione aperta / No transaction is open"));
    if (m_transDepth == 1)
        Execute(QStringLiteral("COMMIT"));
    else
        Execute(QStringLiteral("RELEASE vdb_%1").arg(m_transDepth - 1));
    --m_transDepth;
}

void VdbDatabase::RollbackTrans()
{
    if (m_transDepth <= 0)
        V_THROW(VdbException, QStringLiteral("Nessuna transazione aperta / No transaction is open"));
    --m_transDepth;
    if (m_transDepth == 0) {
        Execute(QStringLiteral("ROLLBACK"));
    } else {
        Execute(QStringLiteral("ROLLBACK TO vdb_%1").arg(m_transDepth));
        Execute(QStringLiteral("RELEASE vdb_%1").arg(m_transDepth));
    }
    m_propertiesLoaded = false;
}

int VdbDatabase::CheckSchema(const VdbArchiveDef *def, VProgress *progress)
{
    ++g_conversionDepth;
    int result = 1;
    try {
        VdbSchemaCheck check(*this, progress);
        result = check.Run(def);
        m_lastSchemaError = result == 0 ? QString() : check.LastError();
    } catch (...) {
        --g_conversionDepth;
        throw;
    }
    --g_conversionDepth;
    return result;
}

bool VdbDatabase::CanChangeSchema() const
{
    return IsOpen() && !IsReadOnly();
}

int VdbDatabase::GetSchemaVersion(const QString &name) const
{
    if (!TableExists(QStringLiteral("VdbSchema")))
        return -1;
    QSqlQuery q = Query(QStringLiteral("SELECT [Version] FROM [VdbSchema] WHERE [Name]=?"), {name});
    return q.next() ? q.value(0).toInt() : -1;
}

qint64 VdbDatabase::GetLastInsertId() const
{
    QSqlQuery q = Query(QStringLiteral("SELECT last_insert_rowid()"));
    return q.next() ? q.value(0).toLongLong() : 0;
}

bool VdbDatabase::TableExists(const QString &table) const
{
    QSqlQuery q = Query(QStringLiteral("SELECT 1 FROM sqlite_master WHERE type IN ('table','view') AND name=? COLLATE NOCASE"), {table});
    return q.next();
}

bool VdbDatabase::IndexExists(const QString &table, const QString &index) const
{
    QSqlQuery q = Query(QStringLiteral("SELECT 1 FROM sqlite_master WHERE type='index' AND name=? COLLATE NOCASE"),
                        {vdb_p::engineIndexName(table, index)});
    return q.next();
}

QStringList VdbDatabase::TableColumns(const QString &table) const
{
    QStringList cols;
    QSqlQuery q = Query(QStringLiteral("SELECT name FROM pragma_table_info(?)"), {table});
    while (q.next())
        cols << q.value(0).toString();
    return cols;
}

void VdbSetCheckProcedure(VdbCheckProcedure procedure, int enable)
{
    g_checkProcedure = enable ? procedure : nullptr;
}

VdbCheckProcedure VdbGetCheckProcedure()
{
    return g_checkProcedure;
}

int VdbDatabaseCheck(VdbDatabase *database, VdbCheckProcedure check)
{
    if (!check)
        return 1;
    return check(database);
}

void VdbInitialize(VdbDatabase *database)
{
    if (!database)
        return;
    if (!database->LoadSettings() || database->GetName().isEmpty()) {
        const QString dir = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
        QDir().mkpath(dir);
        QString app = QCoreApplication::applicationName();
        if (app.isEmpty())
            app = QStringLiteral("Dedezov");
        database->SetName(QDir(dir).filePath(app + QLatin1Char('.') + QLatin1String(VdbConnectionString::s_lpszMSJetExtension)));
    }
    const QString path = database->GetFilePath();
    if (!path.isEmpty() && !QFileInfo::exists(path))
        database->Create(database->GetName());
    else
        database->Open(database->GetName());
}

void VdbUninitialize(VdbDatabase *database)
{
    if (database)
        database->Close();
}

bool VdbSchemaIsInConversion()
{
    return g_conversionDepth > 0;
}

QList<int> VdbDatabase::GetColumnTypes(const QString &sql) const
{
    const QStringList declared = vdb_p::declaredTypes(vdb_p::handleOf(m_db), vdb_p::translateSql(sql));
    QList<int> types;
    for (const QString &d : declared) {
        const QString t = d.toUpper();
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
    return types;
}
