#pragma once
#include "VArchiviReferenceFile_p.h"

#include "VException.h"
#include "VdbDatabase.h"
#include "VdbTableMaps.h"
#include "VdbTransaction.h"

// The export, import and copy of the list tables that share the pattern of
// the VAT rates: only the table, its reader, the file's head and messages
// differ.
namespace VArchiviReferenceFile_p {

// Head, then the rows of Table (those a selection names when not null).
template <typename Table>
int ExportList(VdbDatabase *database, VArchive &ar, const char *sign, qint32 version, VProgress *progress,
               const QString &selection, long idArchivio)
{
    try {
        Table table(database);
        table.Open();
        table.ResetSelect();
        if (!selection.isNull())
            Select(table, selection, idArchivio);
        WriteHead(ar, QString::fromLatin1(sign), version);
        return table.Export(ar, 0, progress, nullptr, selection.isNull() ? 0 : 1);
    } catch (const VException &e) {
        e.ReportError();
        return 0;
    }
}

// Reads a file written by ExportList, all or nothing, rows meeting existing
// ones by the reader's key; ids gets file id -> stored id under table.
template <typename Table, typename Upgrade>
int ImportList(VdbDatabase *database, VArchive &ar, const char *sign, qint32 maxVersion, int badSignId, int badVersionId,
               VProgress *progress, const QString &tableName, QHash<long, long> *ids)
{
    try {
        // The whole file or nothing of it.
        VdbTransaction transaction(database);
        Table table(database);
        table.Open();
        qint32 version = 0;
        if (!ReadHead(ar, QString::fromLatin1(sign), badSignId, 100, maxVersion, badVersionId, version))
            return 0;
        VdbTableMaps maps;
        Upgrade upgrade;
        if (!table.Import(unsigned(version), ar, &maps, progress, 0, 0, &upgrade, 1))
            return 0;
        ReadEnd(ar);
        transaction.CommitTrans();
        if (ids)
            CopyPairs(maps, tableName, *ids);
        return 1;
    } catch (const VException &e) {
        e.ReportError();
        return 0;
    }
}

// Within one database every row maps to itself; between two, the rows go
// through a temporary file with the owners' Export and Import.
template <typename Owner, typename Table>
int CopyList(VdbDatabase *target, VdbDatabase *source, long sourceArchive, const QString &selection, VdbTableMaps *map,
             VProgress *progress, const QString &tableName, const QString &prefix)
{
    if (!target || !source)
        return 0;
    if (target->IsSame(*source)) {
        try {
            Table table(source);
            table.Open();
            if (map)
                for (auto *item = table.GetFirst(); item; item = item->GetNext())
                    map->Set(tableName, item->GetId(), item->GetId());
        } catch (const VException &e) {
            e.ReportError();
            return 0;
        }
        return 1;
    }
    Owner from(source), to(target);
    QHash<long, long> ids;
    const int copied = CopyThroughFile(
        prefix, [&](VArchive &ar) { return from.Export(ar, progress, selection, sourceArchive); },
        [&](VArchive &ar) { return to.Import(ar, progress, &ids); });
    if (map)
        for (auto it = ids.cbegin(); it != ids.cend(); ++it)
            map->Set(tableName, it.key(), it.value());
    return copied;
}

} // namespace VArchiviReferenceFile_p
