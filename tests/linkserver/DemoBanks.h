#pragma once
// The demo data banks behind an application object: the job database as the
// own database, the two data banks named in a configuration profile of the
// test's own, and a counter of the statements each database runs.
#include "DemoData.h"
#include "VTestServer.h"

#include "CLumoServerApp.h"

#include "VArchiviDatabases.h"

#include "VdbDatabase.h"
#include "VConfigRegistry.h"

#include <QCoreApplication>
#include <QFile>
#include <QSqlDriver>
#include <QTemporaryDir>

#include <sqlite3.h>

class DemoBanks {
public:
    explicit DemoBanks(DemoData::Options options = {})
    {
        m_demo = std::make_unique<DemoData>(m_dir.path(), options);
        m_demo->Create();
        static int s_count = 0;
        m_oldProfile = VConfigRegistry::ConfigProfileName();
        VConfigRegistry::SetConfigProfileName(
            QStringLiteral("LumoTestBanks%1-%2").arg(QCoreApplication::applicationPid()).arg(++s_count));
        m_configFile = VConfigRegistry().GetFileName();
        DemoData::WriteBankSettings(m_dir.path());
        app = std::make_unique<CLumoServerApp>(m_dir.filePath(QStringLiteral("LumoServerN")));
        app->GetOwnDatabase().Open(m_demo->Job());
    }
    ~DemoBanks()
    {
        app->CloseOpenArchives();
        app.reset();
        // Closed while their files and the test profile are still there;
        // databases that another fixture's archives use stay.
        VArchiviDatabases::Instance().FreeAll();
        QFile::remove(m_configFile);
        VConfigRegistry::SetConfigProfileName(m_oldProfile);
    }

    // The options of a demo whose job database is a new database of the
    // test server, or the folder's file.
    static DemoData::Options JobOn(bool server)
    {
        DemoData::Options options;
        if (server) {
            VTestServer &pg = VTestServer::Instance();
            options.job = pg.Connection(pg.NewDatabaseName());
        }
        return options;
    }

    const DemoData &demo() const { return *m_demo; }
    QString path(const QString &name) const { return m_dir.filePath(name); }

    // Counts the statements of a bank whose text holds `part` from now on,
    // until the library frees the bank's database (when its last archive closes).
    struct Counter {
        QByteArray part;
        int count = 0;
    };
    void count(quint8 bank, Counter &counter)
    {
        VdbDatabase *db = app->GetBancaDatiDatabase(bank);
        auto *handle = *static_cast<sqlite3 *const *>(db->Connection().driver()->handle().data());
        sqlite3_trace_v2(handle, SQLITE_TRACE_STMT, &DemoBanks::trace, &counter);
    }
    void stopCounting(quint8 bank)
    {
        VdbDatabase *db = app->GetBancaDatiDatabase(bank);
        auto *handle = *static_cast<sqlite3 *const *>(db->Connection().driver()->handle().data());
        sqlite3_trace_v2(handle, 0, nullptr, nullptr);
    }

    std::unique_ptr<CLumoServerApp> app;

private:
    static int trace(unsigned, void *context, void *, void *sql)
    {
        auto *counter = static_cast<Counter *>(context);
        if (QByteArray(static_cast<const char *>(sql)).contains(counter->part))
            ++counter->count;
        return 0;
    }

    QTemporaryDir m_dir;
    std::unique_ptr<DemoData> m_demo;
    QString m_configFile;
    QString m_oldProfile;
};
