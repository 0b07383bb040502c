#include "CLumoServerApp.h"
#include "VArchivi.h"
#include "VArchiviBancheDati.h"
#include "VArchiviDatabases.h"

#include "CBancaDatiIlleggibile.h"
#include "CExeProgramList.h"
#include "CLumoMessaging.h"

#include "VDockingPaneManager.h"
#include "VDockingPaneSection.h"
#include "VException.h"
#include "VPrompt.h"
#include "VdbException.h"
#include "VQtTexts.h"
#include "VResourceLanguage.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QLoggingCategory>
#include <QSettings>
#include <QTimer>

Q_LOGGING_CATEGORY(lcServer, "lumo.server")

namespace {
QString s_strLanguage = QStringLiteral("IT");
}

CLumoServerApp::CLumoServerApp(const QString &strProgramFile)
    : m_strProgramFile(QFileInfo(strProgramFile).absoluteFilePath())
    , m_strAppName(QFileInfo(strProgramFile).completeBaseName())
    , m_strProfileName(m_strAppName)
{
}

CLumoServerApp::~CLumoServerApp()
{
    CloseOpenArchives();
}

QString CLumoServerApp::GetProgramFolder() const
{
    return QFileInfo(m_strProgramFile).absolutePath();
}

QString CLumoServerApp::GetMainProgramPath() const
{
    const QFileInfo program(m_strProgramFile);
    QString strName = ProductName();
    if (!program.suffix().isEmpty())
        strName += QLatin1Char('.') + program.suffix();
    return QDir(program.absolutePath()).filePath(strName);
}

bool CLumoServerApp::InitApplication()
{
    InitProgramProfile();
    // Windows and message boxes carry the product's name; the program's
    // own name (its folders, its log) stays as it is. Through the property,
    // as this library links no windows: an application without them has no
    // title to set.
    if (QCoreApplication *application = QCoreApplication::instance())
        application->setProperty("applicationDisplayName", ProductName());
    return true;
}

void CLumoServerApp::InitProgramProfile()
{
    // The short form is the path as given, the long one with links resolved.
    const QString strShort = GetMainProgramPath();
    const QString strFolder = QFileInfo(GetProgramFolder()).canonicalFilePath();
    const QString strLong = strFolder.isEmpty() ? strShort : QDir(strFolder).filePath(QFileInfo(strShort).fileName());
    QSettings maker(QSettings::IniFormat, QSettings::UserScope, MakerName());
    const int nNumber = CExeProgramList::FindOrAdd(maker, strLong, strShort);
    if (nNumber <= 0) {
        qCWarning(lcServer) << "list of installations cannot be written; profile stays" << m_strProfileName;
        return;
    }
    m_strAppName = ProductName();
    m_strProfileName = CExeProgramList::ProfileName(m_strAppName, nNumber);
}

std::unique_ptr<QSettings> CLumoServerApp::OpenProfile() const
{
    return std::make_unique<QSettings>(QSettings::IniFormat, QSettings::UserScope, MakerName(), m_strProfileName);
}

QString CLumoServerApp::GetLanguage()
{
    return s_strLanguage;
}

bool CLumoServerApp::InitInstance(const QStringList &arguments)
{
    {
        auto profile = OpenProfile();
        m_settings = CLumoServerSettings::Read(*profile);
    }
    s_strLanguage = m_settings.strLanguage;
    // Before anything can be shown, so every text comes in this language.
    VResourceLanguage::SetLanguage(VResourceLanguage::LanguageFromName(m_settings.strLanguage));
    VQtTexts::Install(VResourceLanguage::GetLanguage());
    LoadModules();
    SetMessagingServerPath();
    ApplySettings();
    m_cmdInfo.ParseCommandLine(arguments);
    if (!m_cmdInfo.IsRegisterOrUnregister())
        InitArchiveDatabase();
    return true;
}

void CLumoServerApp::LoadModules()
{
    try {
        m_modules.Load(GetProgramFolder(), CModuleLibraries::ModuleNames());
    } catch (const VException &e) {
        qCWarning(lcServer).noquote() << e.fullMessage();
    }
}

void CLumoServerApp::SetMessagingServerPath()
{
    CLumoMessaging messaging(1);
    messaging.SetLumoServerNPath(m_strProgramFile);
}

void CLumoServerApp::ApplySettings()
{
    VDockingPaneManager::SetTheme(CLumoServerSettings::ThemeFromSetting(m_settings.nDockingPaneThemeStyle15));
    VDockingPaneSection::SetStyle(m_settings.nSectionStyle);
}

void CLumoServerApp::InitArchiveDatabase()
{
    // The database layer names, creates on first start (in the user's data
    // folder unless its settings name another database) and opens the own
    // job database. A failure is reported and start-up goes on: operations
    // that need the own database then refuse to run, and try it again.
    const bool retry = m_bRetryOwnDatabase;
    try {
        // The archive check runs on every database opened from here on, so
        // the own database gets the catalogue schema on first start.
        VArchiviDatabaseInit();
        // Tried again (RetryOwnDatabase): the database named at the start,
        // its settings (and the notice of a password the keyring refused)
        // read once.
        if (m_bRetryOwnDatabase && !m_ownDatabase.GetName().isEmpty())
            m_ownDatabase.Open(m_ownDatabase.GetName());
        else
            VdbInitialize(&m_ownDatabase);
    } catch (const VException &e) {
        qCWarning(lcServer).noquote() << "own database not opened:" << e.fullMessage();
        const auto *database = dynamic_cast<const VdbException *>(&e);
        m_strDatabaseError = database ? database->userMessage() : e.message();
        // Shown once, at the start, with its own message, and without
        // holding the start for an answer (the user may be away, the
        // add-in's call is not); without a display it goes to the log.
        if (!retry)
            VPrompt::Current().Notify(m_strDatabaseError, VPrompt::MB_ICONEXCLAMATION);
    }
    m_bDatabaseReady = m_ownDatabase.IsOpen();
    m_bRetryOwnDatabase = !m_bDatabaseReady;
    if (m_bDatabaseReady)
        m_strDatabaseError.clear();
}

void CLumoServerApp::RetryOwnDatabase()
{
    if (!m_bRetryOwnDatabase || m_ownDatabase.IsOpen() || *m_pTriedThisTurn)
        return;
    *m_pTriedThisTurn = true;
    if (QCoreApplication *application = QCoreApplication::instance())
        QTimer::singleShot(0, application, [tried = std::weak_ptr<bool>(m_pTriedThisTurn)] {
            if (const std::shared_ptr<bool> flag = tried.lock())
                *flag = false;
        });
    InitArchiveDatabase();
    if (m_bDatabaseReady)
        qCInfo(lcServer).noquote() << "own database opened at a later use:" << m_ownDatabase.GetShowText();
}

bool CLumoServerApp::TryOwnDatabaseAgain()
{
    *m_pTriedThisTurn = false;
    RetryOwnDatabase();
    return m_ownDatabase.IsOpen();
}

VdbDatabase &CLumoServerApp::GetOwnDatabase()
{
    RetryOwnDatabase();
    return m_ownDatabase;
}

VdbDatabase *CLumoServerApp::GetBancaDatiDatabase(quint8 bancaDati)
{
    switch (bancaDati) {
    case 0: return &GetOwnDatabase();
    case 1: case 2: return VArchiviGetBancaDatiDatabase(static_cast<unsigned char>(bancaDati - 1));
    default: return nullptr;
    }
}

VdbDatabase *CLumoServerApp::LeggiBancaDati(quint8 bancaDati)
{
    if (bancaDati == 0) {
        VdbDatabase &own = GetOwnDatabase();
        if (!own.IsOpen())
            throw CBancaDatiIlleggibile(0, own.GetName(), VdbException(m_strDatabaseError));
        return &own;
    }
    if (bancaDati > 2)
        return nullptr;
    const auto bank = static_cast<unsigned char>(bancaDati - 1);
    VdbDatabase *database = nullptr;
    try {
        database = VArchiviOpenBancaDatiDatabase(bank);
    } catch (const VException &e) {
        throw CBancaDatiIlleggibile(bancaDati, VArchiviGetBancaDatiConnection(bank), e);
    }
    // One the layer closed (its server gone, its file replaced) reads nothing.
    if (!database || !database->IsOpen())
        throw CBancaDatiIlleggibile(bancaDati, database ? database->GetName() : VArchiviGetBancaDatiConnection(bank),
                                    VdbException(QStringLiteral("Il database non è aperto / The database is not open")));
    return database;
}

void CLumoServerApp::RefreshOpenArchivi()
{
    for (VArchivi *archive : std::as_const(m_mapArchivi)) {
        if (!archive)
            continue;
        try {
            archive->OnUpdate();
        } catch (const VException &) {
        }
    }
}

void CLumoServerApp::CloseOpenArchives()
{
    for (VArchivi *archive : std::as_const(m_mapArchivi)) {
        if (!archive)
            continue;
        try {
            archive->Close();
        } catch (const VException &) {
        }
        delete archive;
    }
    m_mapArchivi.clear();
}

void CLumoServerApp::CloseOwnDatabase()
{
    m_bDatabaseReady = false;
    m_bRetryOwnDatabase = false;
    if (m_ownDatabase.IsOpen())
        m_ownDatabase.Close();
}

int CLumoServerApp::ExitInstance()
{
    try {
        CloseOpenArchives();
    } catch (...) {
    }
    try {
        CloseOwnDatabase();
    } catch (...) {
    }
    m_modules.UnloadAll();
    qCInfo(lcServer) << "shut down: the open archives and the own database are closed";
    return 0;
}
