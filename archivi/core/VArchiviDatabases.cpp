#include "VArchiviDatabases.h"
#include "VArchiviDatabaseCheck.h"

#include "VdbConnectionString.h"
#include "VdbDatabase.h"
#include "VdbRecordsetBase.h"
#include "VException.h"
#include "VPrompt.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryFile>
#include <algorithm>
#include <cstdio>

VArchiviDatabases &VArchiviDatabases::Instance()
{
    static VArchiviDatabases instance;
    return instance;
}

VArchiviDatabases::~VArchiviDatabases()
{
    FreeAll();
}

bool VArchiviDatabases::Contains(VdbDatabase *database) const
{
    return std::find(m_list.begin(), m_list.end(), database) != m_list.end();
}

void VArchiviDatabases::Free(VdbDatabase *database)
{
    auto it = std::find(m_list.begin(), m_list.end(), database);
    if (it != m_list.end())
        m_list.erase(it);
    if (m_current == database)
        m_current = nullptr;
    if (database) {
        try {
            database->Close();
        } catch (...) {
        }
        delete database;
    }
}

void VArchiviDatabases::FreeAll()
{
    while (!m_list.empty())
        Free(m_list.back());
    m_current = nullptr;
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
    auto *database = new VdbDatabase;
    dbs.SetCurrent(database);
    dbs.Append(database);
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
        VPrompt::Current().MessageBox(e.fullMessage(), VPrompt::MB_ICONSTOP);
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
    VdbDatabase *copy = nullptr;
    if (dbs.IsInUse(current)) {
        // Open archives keep their database untouched; the choice works on a copy.
        copy = new VdbDatabase;
        copy->SetName(current->GetName());
        try {
            copy->Open();
        } catch (const VException &) {
        }
        work = copy;
    }
    bool ask = VdbDatabase::IsAsk();
    const int result = dbs.GetOptionDialog()(work, ask);
    if (copy) {
        if (!result || copy->IsSame(*current)) {
            delete copy;
        } else {
            dbs.SetCurrent(copy);
            dbs.Append(copy);
        }
    }
    if (result) {
        VdbDatabase::SetAsk(ask);
        dbs.Current()->StoreSettings();
    }
    return result;
}

VdbDatabase *VArchiviCreateDatabase(const QString &connection)
{
    VdbConnectionString cs(connection);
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
    auto *database = new VdbDatabase;
    VArchiviDatabases::Instance().Append(database);
    database->Open(connection);
    return database;
}

VdbDatabase *VArchiviGetDatabase(const QString &connection, int makeCurrent)
{
    VArchiviDatabases &dbs = VArchiviDatabases::Instance();
    VdbDatabase *oldCurrent = dbs.Current();
    const bool oldFree = oldCurrent && !dbs.IsInUse(oldCurrent);
    const VdbConnectionString wanted(connection);
    for (VdbDatabase *database : dbs.List()) {
        if (VdbConnectionString(*database) != wanted)
            continue;
        if (makeCurrent && database != oldCurrent) {
            if (oldFree)
                dbs.Free(oldCurrent);
            dbs.SetCurrent(database);
        }
        return database;
    }
    auto *database = new VdbDatabase;
    database->SetName(connection);
    try {
        database->Open();
    } catch (...) {
        delete database;
        return nullptr;
    }
    if (!database->IsOpen()) {
        delete database;
        return nullptr;
    }
    if (makeCurrent) {
        if (oldFree)
            dbs.Free(oldCurrent);
        dbs.SetCurrent(database);
    }
    dbs.Append(database);
    return database;
}

void VArchiviRemoveDatabase(VdbDatabase *database)
{
    VArchiviDatabases &dbs = VArchiviDatabases::Instance();
    if (!database || database == dbs.Current() || !dbs.Contains(database) || dbs.IsInUse(database))
        return;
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
