#include "VArchiviDatabases.h"
#include "VArchiviAperti.h"
#include "VArchiviDatabaseCheck.h"

#include "VdbConnectionString.h"
#include "VdbDatabase.h"
#include "VdbRecordsetBase.h"
#include "VException.h"
#include "VdbException.h"
#include "VPrompt.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryFile>
#include <algorithm>
#include <utility>
#include <cstdio>

namespace {

bool g_freeAtExitPending = false;

// Runs while the application object is destroyed, when Qt's SQL support is
// still loaded; by the time static objects go, it may not be.
void freeAtExit()
{
    g_freeAtExitPending = false;
    if (const size_t kept = VArchiviDatabases::Instance().FreeAll())
        qWarning("%zu database(s) still used by open archives at exit", kept);
}

} // namespace

VArchiviDatabases &VArchiviDatabases::Instance()
{
    static VArchiviDatabases instance;
    return instance;
}

VArchiviDatabases::~VArchiviDatabases()
{
    // Databases still here outlived the application object (or there was
    // none), and the SQL driver may already be unloaded: closing them could
    // crash. The process is ending and what they hold is committed, so they
    // are left to the system.
    for (auto &database : m_list)
        (void)database.release();
}

bool VArchiviDatabases::IsInUse(VdbDatabase *database)
{
    return database && VArchiviAperti::IsArchivioUseDatabase(database);
}

bool VArchiviDatabases::Contains(VdbDatabase *database) const
{
    return std::any_of(m_list.begin(), m_list.end(), [database](const auto &d) { return d.get() == database; });
}

VdbDatabase *VArchiviDatabases::Append(std::unique_ptr<VdbDatabase> database)
{
    if (!g_freeAtExitPending) {
        qAddPostRoutine(&freeAtExit);
        g_freeAtExitPending = true;
    }
    m_list.push_back(std::move(database));
    return m_list.back().get();
}

void VArchiviDatabases::SetCurrent(VdbDatabase *database)
{
    Q_ASSERT(!database || Contains(database));
    m_current = database;
}

bool VArchiviDatabases::Free(VdbDatabase *database)
{
    auto it = std::find_if(m_list.begin(), m_list.end(), [database](const auto &d) { return d.get() == database; });
    if (it == m_list.end() || IsInUse(database))
        return false;
    std::unique_ptr<VdbDatabase> freed = std::move(*it);
    m_list.erase(it);
    m_kept.erase(std::remove(m_kept.begin(), m_kept.end(), database), m_kept.end());
    if (m_current == database)
        m_current = nullptr;
    try {
        freed->Close();
    } catch (...) {
    }
    return true;
}

size_t VArchiviDatabases::FreeAll()
{
    // From the newest: a database opened later may depend on an earlier one.
    for (size_t i = m_list.size(); i-- > 0;)
        Free(m_list[i].get());
    return m_list.size();
}

VArchiviDatabases::Keep::Keep()
{
    ++Instance().m_keeps;
}

VArchiviDatabases::Keep::~Keep()
{
    VArchiviDatabases &dbs = Instance();
    if (--dbs.m_keeps > 0)
        return;
    // Given back as an archive would have: the current one and those used
    // again stay.
    for (VdbDatabase *database : std::exchange(dbs.m_kept, {})) {
        if (database != dbs.Current())
            dbs.Free(database);
    }
}

void VArchiviDatabases::GiveBack(VdbDatabase *database)
{
    if (!database || database == m_current || !Contains(database))
        return;
    if (m_keeps == 0) {
        Free(database);
        return;
    }
    if (std::find(m_kept.begin(), m_kept.end(), database) == m_kept.end())
        m_kept.push_back(database);
}

void VArchiviDatabaseInit()
{
    VdbSetCheckProcedure(static_cast<int (*)(VdbDatabase *)>(&VArchiviDatabaseCheck));
    VdbInitialize(nullptr);
}

void VArchiviDatabaseUninit()
{
    VArchiviDatabases &dbs = VArchiviDatabases::Instance();
    VdbUninitialize(dbs.Current());
    if (VdbDatabase *current = dbs.Current())
        dbs.Free(current);
}

VdbDatabase *VArchiviGetCurDatabase(int create)
{
    VArchiviDatabases &dbs = VArchiviDatabases::Instance();
    if (dbs.Current() || !create)
        return dbs.Current();
    VdbDatabase *database = dbs.Append(std::make_unique<VdbDatabase>());
    dbs.SetCurrent(database);
    try {
        database->LoadSettings();
        bool ask = VdbDatabase::IsAsk();
        if (ask && dbs.GetOptionDialog()) {
            if (dbs.GetOptionDialog()(database, ask)) {
                VdbDatabase::SetAsk(ask);
                database->StoreSettings();
            }
        } else {
            database->Open();
        }
    } catch (const VException &e) {
        // The caller tests the open flag; the user learns why here.
        e.ReportError(VPrompt::MB_ICONSTOP);
    }
    return database;
}

int VArchiviChangeDatabase()
{
    VArchiviDatabases &dbs = VArchiviDatabases::Instance();
    if (!dbs.GetOptionDialog())
        return 0;
    VdbDatabase *current = VArchiviGetCurDatabase(1);
    VdbDatabase *work = current;
    std::unique_ptr<VdbDatabase> copy;
    if (dbs.IsInUse(current)) {
        // Open archives keep their database untouched; the choice works on a copy.
        copy = std::make_unique<VdbDatabase>();
        copy->SetName(current->GetName());
        try {
            copy->Open();
        } catch (const VException &) {
        }
        work = copy.get();
    }
    bool ask = VdbDatabase::IsAsk();
    const int result = dbs.GetOptionDialog()(work, ask);
    if (copy && result && !copy->IsSame(*current))
        dbs.SetCurrent(dbs.Append(std::move(copy)));
    if (result) {
        VdbDatabase::SetAsk(ask);
        dbs.Current()->StoreSettings();
    }
    return result;
}

VdbDatabase *VArchiviCreateDatabase(const QString &connection)
{
    VdbConnectionString cs(connection);
    if (!cs.IsProviderMSJet()) {
        // A server database is made new by the server; one that exists
        // already is refused rather than emptied.
        VdbDatabase *database = VArchiviDatabases::Instance().Append(std::make_unique<VdbDatabase>());
        database->Create(connection);
        return database;
    }
    const QString target = cs.GetDataSource();
    if (target.isEmpty())
        V_THROW(VException, QStringLiteral("Nessun file indicato per il nuovo database / No file given for the new database"));
    const QFileInfo info(target);
    if (!QDir().mkpath(info.absolutePath()))
        V_THROW(VException, QStringLiteral("Impossibile creare la cartella %1 / Cannot create folder %1").arg(info.absolutePath()));

    // Build the new database beside the target and move it into place only
    // when it is complete: a failure leaves the chosen file as it was.
    QString temp;
    {
        QTemporaryFile t(info.absolutePath() + QStringLiteral("/.") + info.fileName() + QStringLiteral(".XXXXXX"));
        if (!t.open())
            V_THROW(VException, QStringLiteral("Impossibile creare il file %1 / Cannot create file %1").arg(target));
        temp = t.fileName();
    } // removed again: the layer creates the file itself
    VdbConnectionString tempCs(connection);
    tempCs.SetDataSource(temp);
    {
        VdbDatabase building;
        try {
            building.Create(tempCs.GetText());
            building.Close();
        } catch (...) {
            QFile::remove(temp);
            throw;
        }
    }
    // The journal files of the replaced database belong to it alone.
    QFile::remove(target + QStringLiteral("-wal"));
    QFile::remove(target + QStringLiteral("-shm"));
    if (std::rename(QFile::encodeName(temp).constData(), QFile::encodeName(target).constData()) != 0) {
        QFile::remove(temp);
        V_THROW(VException, QStringLiteral("Impossibile sostituire il file %1 / Cannot replace file %1").arg(target));
    }
    VdbDatabase *database = VArchiviDatabases::Instance().Append(std::make_unique<VdbDatabase>());
    database->Open(connection);
    return database;
}

VdbDatabase *VArchiviGetDatabase(const QString &connection, int makeCurrent)
{
    try {
        return &VArchiviOpenDatabase(connection, makeCurrent);
    } catch (...) {
        return nullptr;
    }
}

VdbDatabase &VArchiviOpenDatabase(const QString &connection, int makeCurrent)
{
    VArchiviDatabases &dbs = VArchiviDatabases::Instance();
    VdbDatabase *oldCurrent = dbs.Current();
    const bool oldFree = oldCurrent && !dbs.IsInUse(oldCurrent);
    const VdbConnectionString wanted(connection);
    for (const auto &open : dbs.List()) {
        VdbDatabase *database = open.get();
        if (VdbConnectionString(*database) != wanted)
            continue;
        if (makeCurrent && database != oldCurrent) {
            if (oldFree)
                dbs.Free(oldCurrent);
            dbs.SetCurrent(database);
        }
        return *database;
    }
    auto opened = std::make_unique<VdbDatabase>();
    opened->SetName(connection);
    opened->Open();
    if (!opened->IsOpen())
        V_THROW(VdbException, QStringLiteral("Impossibile aprire il database: %1 / Cannot open the database: %1")
                                  .arg(opened->GetShowText()));
    VdbDatabase *database = dbs.Append(std::move(opened));
    if (makeCurrent) {
        if (oldFree)
            dbs.Free(oldCurrent);
        dbs.SetCurrent(database);
    }
    return *database;
}

void VArchiviRemoveDatabase(VdbDatabase *database)
{
    VArchiviDatabases &dbs = VArchiviDatabases::Instance();
    if (database && database != dbs.Current())
        dbs.Free(database);
}

long VArchiviGetNewIdByTable(VdbDatabase *database, const QString &table)
{
    if (!database || !database->IsOpen() || database->IsReadOnly() || table.isEmpty())
        return 0;
    // The table name is the program's own identifier, never user text.
    const QString quoted = QLatin1Char('[') + table + QLatin1Char(']');
    long oldId = 0;
    long newId = 0;
    try {
        VdbRecordsetBase rs(database);
        rs.Open(QStringLiteral("SELECT TOP 1 [Id] FROM %1 ORDER BY [Id] DESC").arg(quoted));
        if (!rs.IsEOF())
            rs.GetFieldValue(0, oldId);
        rs.Close();
        database->Execute(QStringLiteral("INSERT INTO %1 DEFAULT VALUES").arg(quoted));
        newId = long(database->GetLastInsertId());
        if (oldId)
            database->Delete(table, QStringLiteral("[Id]=?"), {qlonglong(oldId)});
    } catch (const VException &) {
    }
    return newId;
}
