#include "VdbDatabase.h"
#include "VdbArchiveDef.h"
#include "VdbConnectionString.h"
#include "VdbCredentials.h"
#include "VdbEngine_p.h"
#include "VdbSqliteEngine_p.h"
#include "VdbException.h"
#include "VdbIdleWatch_p.h"
#include "VdbSchemaCheck_p.h"
#include "VdbServerWatch_p.h"
#include "VdbSettings_p.h"
#include "VdbSessionMark.h"

#include "VPrompt.h"
#include "VResourceLanguage.h"

#include <QAbstractEventDispatcher>
#include <QAtomicInt>
#include <QDir>
#include <QFile>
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

// Why a statement failed whose answer did not come within the bound.
QString unansweredText(const VdbEngine &engine)
{
    const int seconds = engine.ServerTimeout();
    const auto text = [seconds](VResourceLanguage::Language language) {
        return VResourceLanguage::Lookup(QStringLiteral("Vdb"), 140, language).arg(seconds);
    };
    return text(VResourceLanguage::Italian) + QStringLiteral(" / ") + text(VResourceLanguage::English);
}

// What the user reads of a lost connection: the database named as he knows
// it, then the server's reason on one line in the program's words. A server
// that did not answer within the bound says so first, as that is what the
// user can act on (wait, or mend the network). The first line is the same
// whether the connection has just gone or cannot be made again yet: a
// command tells a lost server once (VCommand).
QString lostText(const VdbConnectionString &cs, const QString &reason, const VdbEngine *engine)
{
    if (engine && reason == unansweredText(*engine)) {
        const auto text = [&](VResourceLanguage::Language language) {
            return VResourceLanguage::Lookup(QStringLiteral("Vdb"), 166, language)
                .arg(cs.GetUserText(language == VResourceLanguage::English))
                .arg(engine->ServerTimeout());
        };
        return text(VResourceLanguage::Italian) + QStringLiteral(" / ") + text(VResourceLanguage::English);
    }
    QString text = QStringLiteral("La connessione al server del database %1 è caduta: sarà ripresa al prossimo uso. / The "
                                  "connection to the server of the database %2 was lost: it will be made again at the next use.")
                       .arg(cs.GetUserText(false), cs.GetUserText(true));
    const QString line = VdbException::ServerReason(reason);
    if (!line.isEmpty())
        text += QLatin1Char('\n') + line;
    return text;
}

// The bound on a server's answer for a statement about to run on `db`
// (none on a file).
VdbServerWatch serverWatch(const VdbDatabase &db)
{
    const VdbEngine *engine = db.Engine();
    if (!engine || !engine->IsServer())
        return VdbServerWatch(-1, 0);
    return VdbServerWatch(engine->Socket(db.Connection()), engine->ServerTimeout());
}

// Whether a server that failed to answer within the last bound answers a
// short probe now (true for one that did not fail, and for a file); the
// reason it failed when not.
bool answersAfterSilence(const VdbEngine &engine, QString *reason)
{
    constexpr int kProbeMs = 500;
    return !engine.RecentlyUnanswered(reason) || engine.Answers(kProbeMs);
}

// Opens a configured connection; the engine's reason when it fails. A
// connection that failed after a wait (a timeout, not a refusal) marks its
// server as one that did not answer.
QString openTimed(QSqlDatabase &db, const VdbEngine &engine)
{
    using Clock = std::chrono::steady_clock;
    const Clock::time_point tried = Clock::now();
    if (db.open())
        return {};
    QString reason = db.lastError().databaseText().trimmed();
    if (reason.isEmpty())
        reason = db.lastError().text();
    if (engine.IsServer() && Clock::now() - tried >= std::chrono::seconds(1))
        engine.MarkUnanswered(reason);
    return reason;
}

QString memoryName()
{
    return QStringLiteral(":memory:");
}

// A password written into a connection text leaves the text for the
// keyring. The text is always without it afterwards (the password lives on
// in memory for this object); kept is false when the keyring refused it,
// and the user is told: the password is never written elsewhere in clear.
// A settings file that keeps it meanwhile is made readable by its owner only.
QString movePasswordToKeyring(QString &name, bool &kept, const QString &settingsFile)
{
    kept = true;
    VdbConnectionString cs(name);
    const QString password = cs.TakePassword();
    if (password.isEmpty())
        return {};
    name = cs.GetText();
    QString error;
    if (VdbCredentials::Store(cs, password, &error)) {
        if (!settingsFile.isEmpty())
            VdbCredentials::SetRefusalTold(cs, settingsFile, false);
        return password;
    }
    kept = false;
    if (error.isEmpty())
        error = QStringLiteral("?");
    qWarning("vdb: the keyring did not keep the password of %s: %s", qPrintable(cs.GetShowText()), qPrintable(error));
    // What happened in the program's words: a keyring library that got no
    // answer at all says only "Unknown error".
    const QString reason = VdbException::ServerReason(error);
    const bool noService = reason.isEmpty() || reason == QLatin1String("?")
                        || reason.compare(QLatin1String("Unknown error"), Qt::CaseInsensitive) == 0;
    const QString what = noService
        ? QStringLiteral("Nessun servizio del portachiavi del sistema ha risposto / No service of the system keyring answered")
        : QStringLiteral("Il portachiavi del sistema non ha preso la password / The system keyring did not take the "
                         "password: %1")
              .arg(reason);
    QString text = what
                 + QStringLiteral("\nLa password del database %1 scritta nelle impostazioni vi resta finché il portachiavi "
                                  "non potrà prenderla; il programma non la scrive in chiaro altrove. / The password of the "
                                  "database %2 written in the settings stays there until the keyring can take it; the "
                                  "program writes it in clear nowhere else.")
                       .arg(cs.GetUserText(false), cs.GetUserText(true));
    if (settingsFile.isEmpty()) {
        VPrompt::Current().MessageBox(text, VPrompt::MB_ICONEXCLAMATION);
        return password;
    }
    const bool isPrivate = QFile::setPermissions(settingsFile, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    if (!isPrivate)
        qWarning("vdb: the settings file %s could not be made private", qPrintable(settingsFile));
    // The file by its name: the folder is the desktop's usual one for settings.
    text += (isPrivate ? QStringLiteral("\nIl file delle impostazioni \"%1\" è ora leggibile solo dal suo proprietario. / "
                                        "The settings file \"%1\" can now be read by its owner only.")
                       : QStringLiteral("\nIl file delle impostazioni \"%1\" non ha potuto essere reso privato: altri utenti "
                                        "possono leggerlo. / The settings file \"%1\" could not be made private: other users "
                                        "can read it."))
                .arg(QFileInfo(settingsFile).fileName());
    // The settings bring the same password at every start: the user is told
    // until he has answered once, the log says it every time. Nothing waits
    // for the answer (a server's first call would wait behind it); a message
    // that no one answered (no screen, or the program ended first) is told
    // again at the next start. Another connection reading the settings
    // while it is up finds it there (Notify shows a text once at a time).
    if (VdbCredentials::WasRefusalTold(cs, settingsFile))
        qInfo("vdb: the user was told before; the keyring's refusal is only logged");
    else
        VPrompt::Current().Notify(text, VPrompt::MB_ICONEXCLAMATION,
                                  [cs, settingsFile] { VdbCredentials::SetRefusalTold(cs, settingsFile, true); });
    return password;
}

} // namespace

VdbDatabase::VdbDatabase() = default;

VdbDatabase::VdbDatabase(const QString &name)
{
    SetName(name);
}

void VdbDatabase::SetName(const QString &name)
{
    m_name = name;
    const QString password = movePasswordToKeyring(m_name, m_passwordKept, QString());
    if (!password.isEmpty())
        m_password = password;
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
    SetName(name);
    OpenConnection(m_name, flags, false);
    m_noCheck = flags & flagNoCheck;
    if (!m_noCheck)
        RunCheckProcedure();
}

void VdbDatabase::Open()
{
    Open(m_name, m_nFlags & (flagReadOnly | flagServer));
}

void VdbDatabase::Create(const QString &name, int flags)
{
    SetName(name);
    OpenConnection(m_name, flags & ~flagReadOnly, true);
    m_noCheck = flags & flagNoCheck;
    if (!m_noCheck)
        RunCheckProcedure();
}

void VdbDatabase::RunCheckProcedure()
{
    if (!g_checkProcedure || g_conversionDepth > 0)
        return;
    m_lastSchemaError.clear();
    if (g_checkProcedure(this) == 0) {
        // The user learns why: the cause the schema check found, if any.
        const VdbConnectionString cs(m_name);
        QString text = QStringLiteral("Il database non è valido: %1 / The database is not valid: %2")
                           .arg(cs.GetUserText(false), cs.GetUserText(true));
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
    std::unique_ptr<VdbEngine> engine = VdbEngine::ForConnection(cs);
    bool readOnly = (flags & flagReadOnly) || cs.IsModeReadOnly();
    QString password = m_password;
    QString keyringError;
    if (engine->IsServer() && password.isEmpty())
        password = VdbCredentials::Read(cs, &keyringError);

    m_connectionName = QStringLiteral("vdb-%1").arg(g_connectionCounter.fetchAndAddRelaxed(1) + 1);
    m_db = QSqlDatabase::addDatabase(engine->DriverName(), m_connectionName);
    const auto drop = [this] {
        m_db = QSqlDatabase();
        QSqlDatabase::removeDatabase(m_connectionName);
        m_connectionName.clear();
    };
    if (!m_db.isValid()) {
        drop();
        V_THROW(VdbException, QStringLiteral("Driver %1 non disponibile: installare il pacchetto del driver / Driver %1 not "
                                             "available: install the driver's package")
                                  .arg(engine->DriverName()));
    }
    try {
        engine->Configure(m_db, cs, readOnly, create, password);
    } catch (...) {
        drop();
        throw;
    }
    // A server that did not answer lately (a start that waited for it,
    // another database of it) is asked briefly first: a command waits for
    // a server that does not answer once at most.
    QString err;
    if (!answersAfterSilence(*engine, &err) || !(err = openTimed(m_db, *engine)).isEmpty()) {
        if (!keyringError.isEmpty())
            err += QLatin1Char('\n') + keyringError;
        drop();
        // The engine's reason (a login refused, a server not found) is what
        // the user needs to mend it.
        VdbException e(QStringLiteral("Impossibile aprire il database: %1 / Cannot open the database: %1\n%2").arg(cs.GetShowText(), err),
                       __FILE__, __LINE__);
        e.setEngineText(err);
        if (!cs.IsProviderMSJet()) {
            e.setUserText(QStringLiteral("Impossibile aprire il database %1 / Cannot open the database %2\n%3")
                              .arg(cs.GetUserText(false), cs.GetUserText(true), VdbException::ServerReason(err)));
        }
        throw e;
    }
    // A file its user may only read is read: the schema check then reads it
    // as it is instead of failing to write it.
    readOnly = readOnly || engine->OpenedReadOnly(m_db);
    m_engine = std::move(engine);
    // On a file the server flag is the caller's: it chooses the server's
    // ways (data path, permissions) on an engine that can stand in for one.
    m_nFlags = flagOpen | (readOnly ? flagReadOnly : 0) | (flags & flagServer) | (m_engine->IsServer() ? flagServer : 0);
    m_transDepth = 0;
    m_connectionLost = false;
    m_propertiesLoaded = false;
    m_properties.clear();
    m_connectionProperties.clear();
    m_hasProperties = m_hasSchema = -1;
    try {
        m_engine->Setup(*this, readOnly);
    } catch (...) {
        Close();
        throw;
    }
    m_engine->SetEmptyLogAtCommit(m_emptyLog);
}

void VdbDatabase::SetEmptyLogAtCommit(bool empty)
{
    m_emptyLog = empty;
    if (m_engine)
        m_engine->SetEmptyLogAtCommit(empty);
}

void VdbDatabase::Close()
{
    if (m_connectionName.isEmpty())
        return;
    if (m_engine && m_db.isOpen() && m_engine->FileReplaced(true))
        m_engine->Abandon(*this);
    if (m_db.isOpen() && m_transDepth > 0) {
        // Unfinished work is not kept.
        const VdbServerWatch watch = serverWatch(*this);
        QSqlQuery q(m_db);
        q.exec(QStringLiteral("ROLLBACK"));
    }
    m_idleWatch.reset();
    m_db.close();
    m_db = QSqlDatabase();
    QSqlDatabase::removeDatabase(m_connectionName);
    m_connectionName.clear();
    m_engine.reset();
    m_hasProperties = m_hasSchema = -1;
    m_transFailed = false;
    m_transError.clear();
    m_nFlags &= ~flagOpen;
    m_transDepth = 0;
    m_propertiesLoaded = false;
    m_properties.clear();
    m_connectionProperties.clear();
}

void VdbDatabase::Reopen()
{
    if (!IsOpen() || !m_engine)
        V_THROW(VdbException, QStringLiteral("Il database non è aperto / The database is not open"));
    if (m_transDepth > 0)
        V_THROW(VdbException, QStringLiteral("Il database non può essere riaperto durante una modifica / The database cannot be "
                                             "opened again during a change"));
    const QString name = m_name;
    const int flags = (m_nFlags & (flagReadOnly | flagServer)) | (m_noCheck ? flagNoCheck : 0);
    if (!m_engine->IsServer()) {
        Open(name, flags);
        return;
    }
    // What Close and Open would forget; the connection goes and comes back,
    // here or at the next use. One already lost is made again at the next
    // use only: its server has just failed to answer or dropped it, and a
    // server that does not answer would keep this call for as long again.
    const bool lost = m_connectionLost;
    m_db.close();
    m_connectionLost = true;
    m_transFailed = false;
    m_transError.clear();
    m_propertiesLoaded = false;
    m_properties.clear();
    m_connectionProperties.clear();
    m_hasProperties = m_hasSchema = -1;
    if (lost)
        return;
    if (!m_db.open()) {
        qWarning("vdb: %s cannot be opened again now (%s): it will be at its next use", qPrintable(GetShowText()),
                 qPrintable(m_engine->ErrorText(m_db.lastError())));
        return;
    }
    m_connectionLost = false;
    setupConnection();
    if (!m_noCheck)
        RunCheckProcedure();
    VdbSessionMark::Reconnected(*this);
    armIdleWatch();
}

void VdbDatabase::KeepConnected()
{
    if (!IsOpen() || !m_engine || !m_engine->IsServer() || !QAbstractEventDispatcher::instance())
        return;
    if (!m_idleWatch)
        m_idleWatch = std::make_unique<VdbIdleWatch>(*this);
    armIdleWatch();
}

void VdbDatabase::armIdleWatch()
{
    if (m_idleWatch && m_engine)
        m_idleWatch->Arm(m_connectionLost ? -1 : m_engine->Socket(m_db));
}

bool VdbDatabase::IdleConnectionLost()
{
    // Inside a transaction its own statements meet the loss, and the
    // connection made again after it is watched again.
    if (!IsOpen() || !m_engine || m_transDepth > 0)
        return false;
    if (!m_connectionLost) {
        try {
            QueryNative(QStringLiteral("SELECT 1"));
        } catch (const VException &) {
        }
    }
    if (!m_connectionLost) {
        armIdleWatch();
        return false;
    }
    qWarning("vdb: the server closed the idle connection to %s: it is made again as soon as the server answers",
             qPrintable(GetShowText()));
    return true;
}

bool VdbDatabase::ReconnectIdle()
{
    if (!IsOpen() || !m_engine || !m_connectionLost || m_transDepth > 0)
        return true;
    // Never the whole bound on the program's thread: a server that does
    // not answer the probe is tried again later.
    constexpr int kProbeMs = 500;
    if (!m_engine->Answers(kProbeMs))
        return false;
    try {
        ensureConnection();
    } catch (const VException &) {
        return false;
    }
    return true;
}

QString VdbDatabase::GetShowText() const
{
    return VdbConnectionString(m_name).GetShowText();
}

QString VdbDatabase::GetUserText() const
{
    return VdbConnectionString(m_name).GetUserText(VResourceLanguage::GetLanguage() == VResourceLanguage::English);
}

QString VdbDatabase::GetShowName() const
{
    return VdbConnectionString(m_name).GetShowName();
}

QString VdbDatabase::GetFilePath() const
{
    const VdbConnectionString cs(m_name);
    if (!cs.IsProviderMSJet())
        return {};
    const QString p = cs.GetDataSource();
    return p == memoryName() ? QString() : p;
}

bool VdbDatabase::IsSame(const VdbDatabase &other) const
{
    if (this == &other)
        return true;
    const VdbConnectionString mine(m_name), theirs(other.m_name);
    if (mine.IsProviderMSJet() && (GetFilePath().isEmpty() || other.GetFilePath().isEmpty()))
        return false; // in-memory databases are private to their connection
    return mine == theirs;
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
    if (!cs.IsProviderMSJet() && cs.GetPort() > 0)
        identity.SetValue(QStringLiteral("Port"), QString::number(cs.GetPort()));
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
    m_password = source.m_password;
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
    // As SetName, with the file that keeps a password the keyring refuses.
    m_name = cs.GetText();
    const QString password = movePasswordToKeyring(m_name, m_passwordKept, vdb_p::settings()->fileName());
    if (!password.isEmpty())
        m_password = password;
    // A password written into the settings by hand leaves them once the
    // keyring has taken it; until then it stays where the user wrote it.
    if (m_name != cs.GetText() && m_passwordKept)
        StoreSettings(section);
    return true;
}

void VdbDatabase::StoreSettings(const QString &section) const
{
    VdbConnectionString(m_name).WriteToRegistry(section);
}

void VdbDatabase::ThrowError(const QString &what, const QString &engineText) const
{
    if (m_transDepth > 0 && m_engine && m_engine->IsServer()) {
        // A later failure of a spoilt transaction is only its echo.
        if (m_transFailed && !m_undoing && !m_connectionLost)
            throwSpoilt();
        if (!m_transFailed) {
            m_transFailed = true;
            m_transError = engineText;
            m_transStatement = what;
        }
    }
    QString text = QStringLiteral("Errore del database / Database error: %1\n%2").arg(engineText, what);
    // A server that dropped the connection fails every statement after it.
    // The driver tells it from the failure itself (its connection is no
    // longer open); outside transactions, where a refused statement does
    // not fail the next, a probe tells it from a statement refused too.
    if (m_engine && m_engine->IsServer() && !m_connectionLost) {
        bool lost = !m_db.isOpen();
        if (!lost && m_transDepth == 0) {
            const VdbServerWatch watch = serverWatch(*this);
            QSqlQuery probe(m_db);
            lost = !probe.exec(QStringLiteral("SELECT 1")) || watch.Fired();
        }
        if (lost) {
            m_connectionLost = true;
            text += QStringLiteral("\nLa connessione al server è caduta: sarà ripresa al prossimo uso / The connection to "
                                   "the server was lost: it will be made again on the next use");
        }
    }
    VdbException e(text, __FILE__, __LINE__);
    e.setEngineText(engineText);
    e.setStatement(what);
    if (m_connectionLost)
        e.setUserText(lostText(VdbConnectionString(m_name), engineText, m_engine.get()));
    throw e;
}


void VdbDatabase::failIfLostInTransaction() const
{
    if (!m_connectionLost || m_transDepth == 0)
        return;
    // The work of the transaction went with the connection: a statement
    // would only meet the closed driver, without the server's reason.
    QString text = QStringLiteral("La connessione al server è caduta durante una modifica: nulla è stato salvato / The "
                                  "connection to the server was lost during a change: nothing was saved");
    if (!m_transError.isEmpty())
        text += QLatin1Char('\n') + m_transError;
    VdbException e(text, __FILE__, __LINE__);
    e.setEngineText(m_transError);
    throw e;
}

void VdbDatabase::failIfSpoilt() const
{
    if (m_transFailed && m_transDepth > 0 && !m_undoing && !m_connectionLost)
        throwSpoilt();
}

void VdbDatabase::throwSpoilt() const
{
    qInfo("vdb: a statement of a transaction spoilt by an earlier failure was not run");
    VdbException e(QStringLiteral("Errore del database / Database error: %1\n%2").arg(m_transError, m_transStatement), __FILE__,
                   __LINE__);
    e.setEngineText(m_transError);
    e.setStatement(m_transStatement);
    throw e;
}

void VdbDatabase::ensureConnection() const
{
    auto &self = const_cast<VdbDatabase &>(*this);
    if (m_engine && m_engine->FileReplaced(false))
        self.reopenReplaced();
    failIfLostInTransaction();
    if (!m_connectionLost)
        return;
    const auto cannot = [this](const QString &reason) {
        VdbException e(QStringLiteral("La connessione al server di %2 non può essere ripresa / The connection to the "
                                      "server of %2 cannot be made again\n%1")
                           .arg(reason, GetShowText()),
                       __FILE__, __LINE__);
        e.setEngineText(reason);
        e.setUserText(lostText(VdbConnectionString(m_name), reason, m_engine.get()));
        throw e;
    };
    QString silent;
    if (!answersAfterSilence(*m_engine, &silent))
        cannot(silent);
    self.m_db.close();
    const QString reason = openTimed(self.m_db, *m_engine);
    if (!reason.isEmpty())
        cannot(reason);
    m_connectionLost = false;
    self.m_propertiesLoaded = false;
    self.setupConnection();
    qWarning("vdb: the server had dropped the connection to %s: it has been made again", qPrintable(GetShowText()));
    VdbSessionMark::Reconnected(self);
    self.armIdleWatch();
}

void VdbDatabase::setupConnection()
{
    try {
        m_engine->Setup(*this, IsReadOnly());
    } catch (...) {
        // Refused (a job whose code others may write) or failed: the
        // connection is not used as it is; each later use makes it again
        // and asks again.
        m_db.close();
        m_connectionLost = true;
        throw;
    }
}

void VdbDatabase::reopenReplaced()
{
    const QString path = GetFilePath();
    const bool inTransaction = m_transDepth > 0;
    const int flags = m_nFlags & (flagReadOnly | flagServer);
    const QHash<QString, QString> properties = m_connectionProperties;
    qWarning("vdb: %s was replaced while open: its connection is dropped", qPrintable(path));
    Close();
    if (inTransaction)
        V_THROW(VdbException, QStringLiteral("Il file del database %1 è stato sostituito durante una modifica: la modifica "
                                             "non è stata salvata / The database file %1 was replaced during a change: the "
                                             "change was not saved")
                                  .arg(path));
    // Removed meanwhile: not made again.
    if (!QFileInfo::exists(path))
        V_THROW(VdbException, QStringLiteral("Il file del database è stato rimosso: %1 / The database file was removed: %1").arg(path));
    OpenConnection(m_name, flags, false);
    m_connectionProperties = properties;
    if (!m_noCheck)
        RunCheckProcedure();
}

bool VdbDatabase::runWatched(QSqlQuery &query, const QString &sql, const VdbValues &values, QString &error) const
{
    const VdbServerWatch watch = serverWatch(*this);
    const bool ran = m_engine->Run(query, sql, values, error);
    if (!watch.Fired())
        return ran;
    error = unanswered();
    return false;
}

QString VdbDatabase::unanswered() const
{
    // The socket is shut: the connection goes, and with it the work of an
    // open transaction, as when the server drops it; made again at the
    // next use.
    const QString text = unansweredText(*m_engine);
    m_engine->MarkUnanswered(text);
    qWarning("vdb: %s: %s; the connection is taken for lost", qPrintable(GetShowText()), qPrintable(text));
    const_cast<QSqlDatabase &>(m_db).close();
    return text;
}

QSqlQuery VdbDatabase::Prepare(const QString &sql) const
{
    if (!IsOpen() || !m_engine)
        V_THROW(VdbException, QStringLiteral("Il database non è aperto / The database is not open"));
    ensureConnection();
    failIfSpoilt();
    QString error;
    QSqlQuery q;
    {
        const VdbServerWatch watch = serverWatch(*this);
        q = m_engine->Prepare(m_db, sql, error);
        if (watch.Fired())
            error = unanswered();
    }
    if (!error.isEmpty())
        ThrowError(sql, error);
    return q;
}

void VdbDatabase::Bind(QSqlQuery &query, const VdbValues &values)
{
    for (int i = 0; i < values.size(); ++i)
        query.bindValue(i, vdb_p::storageValue(values.at(i)));
}

void VdbDatabase::Exec(QSqlQuery &query, const QString &sqlForMessage) const
{
    failIfLostInTransaction();
    failIfSpoilt();
    if (m_engine && m_engine->Writes(query) && m_engine->FileReplaced(m_engine->InAutocommit(query))) {
        // The statement belongs to the connection that goes.
        const_cast<VdbDatabase &>(*this).reopenReplaced();
        V_THROW(VdbException, QStringLiteral("Il file del database è stato sostituito: ripetere l'operazione / The database "
                                             "file was replaced: repeat the operation\n%1")
                                  .arg(GetShowText()));
    }
    if (m_engine)
        m_engine->ForgetLastInsert();
    QString error;
    {
        const VdbServerWatch watch = serverWatch(*this);
        if (!query.exec())
            error = m_engine ? m_engine->ErrorText(query.lastError()) : query.lastError().text();
        if (watch.Fired())
            error = unanswered();
    }
    if (!error.isEmpty())
        ThrowError(sqlForMessage.isEmpty() ? query.lastQuery() : sqlForMessage, error);
}

QSqlQuery VdbDatabase::Query(const QString &sql, const VdbValues &values) const
{
    if (!IsOpen() || !m_engine)
        V_THROW(VdbException, QStringLiteral("Il database non è aperto / The database is not open"));
    ensureConnection();
    failIfSpoilt();
    QSqlQuery q(m_db);
    QString error;
    if (runWatched(q, sql, values, error))
        return q;
    if (!m_engine->FileReplaced(false))
        ThrowError(sql, error);
    // Replaced just before a change: the change goes into the file there now.
    const_cast<VdbDatabase &>(*this).reopenReplaced();
    q = QSqlQuery(m_db);
    error.clear();
    if (!runWatched(q, sql, values, error))
        ThrowError(sql, error);
    return q;
}

QSqlQuery VdbDatabase::QueryNative(const QString &sql) const
{
    if (!IsOpen() || !m_engine)
        V_THROW(VdbException, QStringLiteral("Il database non è aperto / The database is not open"));
    ensureConnection();
    failIfSpoilt();
    m_engine->ForgetLastInsert();
    QSqlQuery q(m_db);
    QString error;
    {
        const VdbServerWatch watch = serverWatch(*this);
        if (!q.exec(sql))
            error = m_engine->ErrorText(q.lastError());
        if (watch.Fired())
            error = unanswered();
    }
    if (!error.isEmpty())
        ThrowError(sql, error);
    return q;
}

int VdbDatabase::ExecuteNative(const QString &sql)
{
    QSqlQuery q = QueryNative(sql);
    const int n = q.numRowsAffected();
    q.finish();
    return n < 0 ? 0 : n;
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
    out = q.isNull(0) ? QVariant() : q.value(0);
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
        if (HasTableOnce(m_hasProperties, QStringLiteral("VdbProperties"))) {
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
    if (!HasTableOnce(m_hasProperties, QStringLiteral("VdbProperties")))
        return;
    Execute(QStringLiteral("DELETE FROM [VdbProperties] WHERE [Name]=?"), {name});
    m_properties.remove(name.toCaseFolded());
}

QString VdbDatabase::GetUser() const
{
    if (m_engine)
        return m_engine->User(*this);
    const VdbConnectionString cs(m_name);
    return cs.IsProviderMSJet() ? VdbSqliteEngine().User(*this) : cs.GetUserId();
}

QList<VdbRoleMembership> VdbDatabase::GetRoleMemberships(const QString &login) const
{
    return m_engine ? m_engine->RoleMemberships(*this, login) : QList<VdbRoleMembership>();
}

QStringList VdbDatabase::GetRoles(bool logins) const
{
    return m_engine ? m_engine->Roles(*this, logins) : QStringList();
}

void VdbDatabase::BeginTrans()
{
    // The work goes into the file at the path now, never into one replaced.
    if (m_transDepth == 0 && m_engine && m_engine->FileReplaced(true))
        reopenReplaced();
    if (m_transDepth == 0)
        Execute(m_engine ? m_engine->BeginSql() : QStringLiteral("BEGIN"));
    else
        Execute(QStringLiteral("SAVEPOINT vdb_%1").arg(m_transDepth));
    ++m_transDepth;
}

void VdbDatabase::CommitTrans()
{
    if (m_transDepth <= 0)
        V_THROW(VdbException, QStringLiteral("Nessuna transazione aperta / No transaction is open"));
    if (m_transDepth == 1 && m_transFailed) {
        // The server has dropped the work already; a COMMIT would only say
        // ROLLBACK, silently. The error that spoilt it is the reason.
        const QString cause = m_transError;
        try {
            RollbackTrans();
        } catch (...) {
        }
        m_transDepth = 0;
        VdbException e(QStringLiteral("La transazione è stata annullata da un errore precedente: nulla è stato "
                                      "salvato / The transaction was cancelled by an earlier error: nothing was saved")
                           + (cause.isEmpty() ? QString() : QLatin1Char('\n') + cause),
                       __FILE__, __LINE__);
        e.setEngineText(cause);
        throw e;
    }
    if (m_transDepth == 1) {
        // Work for a file replaced meanwhile is never committed into the
        // log the new file shares: it goes with the connection.
        if (m_engine && m_engine->FileReplaced(true))
            reopenReplaced();
        Execute(QStringLiteral("COMMIT"));
    }
    else
        Execute(QStringLiteral("RELEASE vdb_%1").arg(m_transDepth - 1));
    if (--m_transDepth == 0 && m_engine)
        m_engine->TransactionEnded(*this);
}

void VdbDatabase::RollbackTrans()
{
    if (m_transDepth <= 0)
        V_THROW(VdbException, QStringLiteral("Nessuna transazione aperta / No transaction is open"));
    --m_transDepth;
    struct Undoing {
        bool &flag;
        bool was;
        explicit Undoing(bool &f) : flag(f), was(f) { flag = true; }
        ~Undoing() { flag = was; }
    } undoing(m_undoing);
    if (m_transDepth > 0) {
        // A save point: a failure leaves the transaction spoilt, so that
        // its commit fails. Once back, the refusal it undid is no reason
        // of a later failure (no save point is made in a spoilt
        // transaction, so the refusal came after it).
        Execute(QStringLiteral("ROLLBACK TO vdb_%1").arg(m_transDepth));
        Execute(QStringLiteral("RELEASE vdb_%1").arg(m_transDepth));
        m_transFailed = false;
        m_transError.clear();
        m_propertiesLoaded = false;
        return;
    }
    // The transaction is over whatever the server answers: the next one
    // starts clean. A connection the server dropped took the transaction
    // with it, so there is nothing left to undo (nor a connection to make
    // again for it).
    const auto ended = [this] {
        m_transFailed = false;
        m_transError.clear();
        m_transStatement.clear();
        m_propertiesLoaded = false;
        if (m_engine)
            m_engine->TransactionEnded(*this);
    };
    if (m_connectionLost) {
        ended();
        return;
    }
    try {
        Execute(QStringLiteral("ROLLBACK"));
    } catch (const VdbException &) {
        ended();
        if (m_connectionLost)
            return;
        throw;
    }
    ended();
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
    if (!HasTableOnce(m_hasSchema, QStringLiteral("VdbSchema")))
        return -1;
    QSqlQuery q = Query(QStringLiteral("SELECT [Version] FROM [VdbSchema] WHERE [Name]=?"), {name});
    return q.next() ? q.value(0).toInt() : -1;
}

qint64 VdbDatabase::GetLastInsertId() const
{
    if (!m_engine)
        V_THROW(VdbException, QStringLiteral("Il database non è aperto / The database is not open"));
    return m_engine->LastInsertId(*this);
}

bool VdbDatabase::HasTableOnce(int &known, const QString &table) const
{
    if (known < 0)
        known = TableExists(table) ? 1 : 0;
    return known == 1;
}

bool VdbDatabase::TableExists(const QString &table) const
{
    if (!m_engine)
        V_THROW(VdbException, QStringLiteral("Il database non è aperto / The database is not open"));
    return m_engine->TableExists(*this, table);
}

bool VdbDatabase::IndexExists(const QString &table, const QString &index) const
{
    if (!m_engine)
        V_THROW(VdbException, QStringLiteral("Il database non è aperto / The database is not open"));
    // Each engine keeps the name in its own catalogue, in its own form.
    return m_engine->ObjectExists(*this, VdbEngine::objectIndex, m_engine->CatalogKey(vdb_p::engineIndexName(table, index)));
}

QStringList VdbDatabase::TableColumns(const QString &table) const
{
    if (!m_engine)
        V_THROW(VdbException, QStringLiteral("Il database non è aperto / The database is not open"));
    return m_engine->TableColumns(*this, table);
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
    if (!IsOpen() || !m_engine)
        V_THROW(VdbException, QStringLiteral("Il database non è aperto / The database is not open"));
    return m_engine->ColumnTypes(*this, sql);
}
