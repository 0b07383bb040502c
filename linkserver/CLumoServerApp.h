#pragma once
#include "CCommandLineInfo.h"
#include "CLumoServerSettings.h"
#include "CModuleLibraries.h"

#include <vdb/VdbDatabase.h>

#include <QString>
#include <QStringList>

#include <memory>

class QSettings;

// The program's application object: names its profile from the list of
// installations, reads its settings, loads the suite's module libraries and
// hands its own path to the messaging library; at the end frees all of it in
// order. It owns no window: the automation server serves the calls.
class CLumoServerApp {
public:
    static QString MakerName() { return QStringLiteral("Varnel Corp"); }
    static QString ProductName() { return QStringLiteral("Quarzel"); }

    explicit CLumoServerApp(const QString &strProgramFile);
    ~CLumoServerApp();
    CLumoServerApp(const CLumoServerApp &) = delete;
    CLumoServerApp &operator=(const CLumoServerApp &) = delete;

    // Before the instance starts: profile name from the list of installations.
    bool InitApplication();
    void InitProgramProfile();

    // Start of the instance; false when the program has nothing to serve
    // (a register or unregister start) or cannot start.
    bool InitInstance(const QStringList &arguments);
    int ExitInstance();

    // Hands the program's full path to the messaging library.
    void SetMessagingServerPath();

    const QString &GetAppName() const { return m_strAppName; }
    const QString &GetProfileName() const { return m_strProfileName; }
    const QString &GetProgramFile() const { return m_strProgramFile; }
    QString GetProgramFolder() const;
    // Path of the suite's main program: "Quarzel" beside this program.
    QString GetMainProgramPath() const;
    const CLumoServerSettings &GetSettings() const { return m_settings; }
    const CCommandLineInfo &GetCommandLineInfo() const { return m_cmdInfo; }
    const CModuleLibraries &GetModules() const { return m_modules; }
    // Settings of this program's profile.
    std::unique_ptr<QSettings> OpenProfile() const;
    // Whether the own database was opened at start.
    bool IsDatabaseReady() const { return m_bDatabaseReady; }
    // The own job database (data bank 0); open when IsDatabaseReady().
    VdbDatabase &GetOwnDatabase() { return m_ownDatabase; }

    // Language code set by the setting "Language" at start.
    static QString GetLanguage();

private:
    void LoadModules();
    void ApplySettings();
    void InitArchiveDatabase();
    void CloseOpenArchives();
    void CloseOwnDatabase();

    QString m_strProgramFile;
    QString m_strAppName;
    QString m_strProfileName;
    CLumoServerSettings m_settings;
    CModuleLibraries m_modules;
    CCommandLineInfo m_cmdInfo;
    VdbDatabase m_ownDatabase;
    bool m_bDatabaseReady = false;
};
