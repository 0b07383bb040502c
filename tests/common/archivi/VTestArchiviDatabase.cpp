/*
 * Each creation asks VTestEngine::IsServer() which engine to use: a file database gets its schema
 * here every time, a server one brings it along from the model.
 */
#include "VTestArchiviDatabase.h"
#include "VTestEngine.h"
#include "VTestServer.h"

#include "VArchiviArchiveDef.h"
#include "VArchiviDatabases.h"

#include "VdbDatabase.h"

#include <QFile>
#include <QTemporaryDir>

QString VTestArchiviDatabase::NewOnServer()
{
    VTestServer &server = VTestServer::Instance();
    static QString model;
    if (model.isEmpty()) {
        model = server.CreateDatabase(QString(), true);
        // The block ends db's life before the copy below, since PostgreSQL refuses to copy a
        // database that other sessions are connected to.
        VdbDatabase db;
        db.Open(server.Connection(model));
        if (db.CheckSchema(VArchiviGetArchiveDef()) != 0)
            qFatal("archive schema on the test server: %s", qPrintable(db.GetLastSchemaError()));
    }
    return server.Connection(server.CreateDatabase(model));
}

void VTestArchiviDatabase::Create(VdbDatabase &db, const QTemporaryDir &dir, const QString &file)
{
    // On the server, dir and file go unused.
    if (VTestEngine::IsServer()) {
        db.Open(NewOnServer());
        return;
    }
    db.Create(dir.filePath(file));
    if (db.CheckSchema(VArchiviGetArchiveDef()) != 0)
        qFatal("archive schema: %s", qPrintable(db.GetLastSchemaError()));
}

VdbDatabase *VTestArchiviDatabase::CreateInLibrary(const QTemporaryDir &dir, const QString &file)
{
    return CreateInLibrary(dir.filePath(file));
}

VdbDatabase *VTestArchiviDatabase::CreateInLibrary(const QString &file)
{
    if (VTestEngine::IsServer())
        return VArchiviGetDatabase(NewOnServer(), 0);
    // A file left under this name is removed first; with none there, remove() merely returns
    // false.
    QFile::remove(file);
    return VArchiviCreateDatabase(file);
}
