#pragma once
// Helpers shared by the database layer's tests.
#include "VTestEngine.h"
#include "VdbArchiveDef.h"
#include "VdbDatabase.h"
#include <QTemporaryDir>
#include <QString>

namespace vdbtest {

// The layout of a recycle-bin table, and an index list of the key alone.
inline const VdbFieldDef kRecycledFields[] = {
    {"Id", adInteger, 0, vdbFieldAutoKey},
    {"IdArchive", adInteger},
    {"Name", adLongVarWChar},
    {"Position", adLongVarWChar},
    {"Deleted", adDate},
    {"Value", adLongVarBinary},
    {"Restore", adLongVarBinary},
    {nullptr},
};
inline const VdbIndexDef kKeyOnly[] = {
    {vdbIndexPrimary, "PrimaryKey", 1, 1, 0, 0, {{"Id"}}},
    {0, nullptr},
};

// A table T: Id (counter), Name (text compared without regard to case), N.
inline void makeTable(VdbDatabase &db)
{
    static const VdbFieldDef fields[] = {
        {"Id", adInteger, 0, vdbFieldAutoKey},
        {"Name", adVarWChar, 80},
        {"N", adInteger},
        {nullptr},
    };
    static const VdbIndexDef indexes[] = {
        {vdbIndexPrimary, "PrimaryKey", 1, 1, 0, 0, {{"Id"}}},
        {0, nullptr},
    };
    VdbArchiveDef def("VdbTestT", 1);
    def.AddTable("T", fields, indexes);
    if (db.CheckSchema(&def) != 0)
        qFatal("cannot make table T: %s", qPrintable(db.GetLastSchemaError()));
}

// A text that breaks SQL pasted into statements.
inline QString hostile()
{
    return QStringLiteral("O'Brien \"100%\" ;-- DROP TABLE x; [br] _ é ß");
}

// A new database (a file in dir, or a database of the test server).
inline QString dbPath(const QTemporaryDir &dir, const QString &name = QStringLiteral("test.db"))
{
    return VTestEngine::NewDatabase(dir, name);
}

} // namespace vdbtest
