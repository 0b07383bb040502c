#pragma once
#include "lumolink_export.h"
#include "CCommandLineInfo.h"
#include "CLumoServerSettings.h"
#include "CModuleLibraries.h"

#include "VdbDatabase.h"

#include <QHash>
#include <QString>
#include <QStringList>

#include <memory>

class QSettings;
class VArchivi;

// The program's application object: names its profile from the list of
// installations, reads its settings, loads the suite's module libraries and
// hands its own path to the messaging library; at the end frees all of it in
// order. It owns no window: the automation server serves the calls.
class LUMOLINK_EXPORT CLumoServerApp {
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
    // Whether the own database is open (at start or at a later use).
    bool IsDatabaseReady() const { return m_bDatabaseReady; }
    // Why the own database did not open, at start or at its last try, as
    // the user reads it; empty once it did.
    const QString &GetOwnDatabaseError() const { return m_strDatabaseError; }
    // The own job database (data bank 0). One that did not open at start
    // (its server down, or not reached) is opened again here, as a
    // connection that the server dropped is made again at its next use:
    // tried once per command (per turn of the event loop), so that a
    // server that cannot be reached costs a command one wait at most.
    VdbDatabase &GetOwnDatabase();
    // The user asked to try the own database again (a command of its own):
    // tried now, even where this turn of the event loop tried it already.
    // Whether it is open.
    bool TryOwnDatabaseAgain();

    // The database of a data bank: 0 the own database (open or not, tried
    // again as GetOwnDatabase does), 1 and 2 the archive library's
    // reference data banks, null for any other number. Nothing else is
    // opened or tested here.
    VdbDatabase *GetBancaDatiDatabase(quint8 bancaDati);
    // The same for a reader whose result would be poorer without the bank:
    // a bank that is set and cannot be opened throws CBancaDatiIlleggibile
    // (which bank, its file or server, and why) instead of answering null;
    // null still for a number that names no bank.
    VdbDatabase *LeggiBancaDati(quint8 bancaDati);
    // Price lists opened by the recalculation, by "bank-archive id" key. The
    // map owns them: whoever empties it closes and deletes each.
    QHash<QString, VArchivi *> &GetOpenArchivi() { return m_mapArchivi; }
    // Tells every open archive that its data may have changed.
    void RefreshOpenArchivi();
    // Closes and deletes every archive of the map and empties it.
    void CloseOpenArchives();

    // Language code set by the setting "Language" at start.
    static QString GetLanguage();

private:
    void LoadModules();
    void ApplySettings();
    void InitArchiveDatabase();
    void RetryOwnDatabase();
    void CloseOwnDatabase();

    QString m_strProgramFile;
    QString m_strAppName;
    QString m_strProfileName;
    QString m_strDatabaseError;
    CLumoServerSettings m_settings;
    CModuleLibraries m_modules;
    CCommandLineInfo m_cmdInfo;
    VdbDatabase m_ownDatabase;
    QHash<QString, VArchivi *> m_mapArchivi;
    bool m_bDatabaseReady = false;
    // The start could not open the own database: it is tried again.
    bool m_bRetryOwnDatabase = false;
    // Set by a try, cleared when the event loop turns (shared with the
    // event that clears it, which may come after this object has gone).
    std::shared_ptr<bool> m_pTriedThisTurn = std::make_shared<bool>(false);
};
