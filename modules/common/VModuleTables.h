#pragma once
#include "VdbDatabase.h"
#include "VdbRecordset.h"
#include "VdbTransaction.h"

#include <QByteArray>
#include <QString>

// What the stand-in modules' tables share.
namespace VModuleTables {

// Opens the rows of one archive, narrowed to those whose `column` holds
// `value` when it is not 0.
inline int OpenPerArchivio(VdbRecordset &rs, long idArchivio, const char *column, long value)
{
    if (rs.IsOpen())
        rs.Close();
    rs.SetArchiveDefault(idArchivio);
    if (value)
        rs.SetOpenFilter(QStringLiteral("[%1]=?").arg(QString::fromUtf8(column)), {qlonglong(value)});
    else
        rs.SetOpenFilter(QString());
    rs.VdbRecordset::Open();
    return 1;
}

// The stored block of an archive in a table keyed by IdArchivio with a
// column Data; false when there is none.
inline bool LoadBlock(VdbDatabase *database, const QString &table, long idArchivio, QByteArray &bytes)
{
    return database && database->Lookup(bytes, QStringLiteral("[Data]"), QStringLiteral("[%1]").arg(table), QStringLiteral("[IdArchivio]=?"),
                                        {qlonglong(idArchivio)});
}

// Replaces it: the new block is in place before the old one goes, in one
// transaction.
inline void SaveBlock(VdbDatabase *database, const QString &table, long idArchivio, const QByteArray &bytes)
{
    VdbTransaction trans(database);
    if (!database->Update(bytes, QStringLiteral("[Data]"), QStringLiteral("[%1]").arg(table), QStringLiteral("[IdArchivio]=?"),
                          {qlonglong(idArchivio)}))
        database->Execute(QStringLiteral("INSERT INTO [%1] ([IdArchivio],[Data]) VALUES (?,?)").arg(table), {qlonglong(idArchivio), bytes});
    trans.CommitTrans();
}

} // namespace VModuleTables
