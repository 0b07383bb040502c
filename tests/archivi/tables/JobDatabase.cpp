/*
 * Opens a fresh library-owned database for a test and aborts the run when that fails. Destruction
 * frees every database the library holds, so a pointer from Get() dies with it, then sets the
 * check procedure to null.
 */
#include "JobDatabase.h"

#include "VArchiviDatabases.h"

#include "VTestArchiviDatabase.h"
#include "VdbDatabase.h"
#include "VRegistry.h"

#include <QFile>

JobDatabase::JobDatabase(const QString &file)
{
    VArchiviDatabaseInit();
    m_db = VTestArchiviDatabase::CreateInLibrary(file);
    if (!m_db || !m_db->IsOpen())
        qFatal("cannot create the test database %s", qPrintable(file));
}

JobDatabase::~JobDatabase()
{
    VArchiviDatabases::Instance().FreeAll();
    VdbSetCheckProcedure(nullptr);
}

TestFolder::TestFolder()
{
    if (!m_dir.isValid())
        qFatal("no temporary folder");
    VRegistry::SetConfigRoot(m_dir.filePath(QStringLiteral("config")));
}

TestFolder::~TestFolder()
{
    VRegistry::SetConfigRoot(QString());
}
