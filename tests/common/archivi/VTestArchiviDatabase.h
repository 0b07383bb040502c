#pragma once
#include <QString>

class QTemporaryDir;
class VdbDatabase;

// A new archive database (the archive schema, no rows) on the engine of the
// running class. On the test server it is a copy of a model database that
// the process builds once, which spares every test the schema's making.
class VTestArchiviDatabase {
public:
    // Made and opened on `db` (not in the library's list).
    static void Create(VdbDatabase &db, const QTemporaryDir &dir, const QString &file);
    // Made and opened through the library, which owns it (as
    // VArchiviCreateDatabase does on a file).
    static VdbDatabase *CreateInLibrary(const QTemporaryDir &dir, const QString &file);
    static VdbDatabase *CreateInLibrary(const QString &file);

private:
    // The connection text of a new server database with the schema.
    static QString NewOnServer();
};
