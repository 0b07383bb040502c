#pragma once
#include "VArchivi.h"
#include "VArchiviCreate.h"

#include "VArchive.h"
#include "VException.h"
#include "VdbArchiveRows.h"
#include "VdbDatabase.h"
#include "VdbException.h"
#include "VdbTableMaps.h"
#include "VdbTransaction.h"

// The export and import of a stand-in kind's own data: the catalogue data
// of the archive, its display formats and its rows in every table of the
// kind's schema (after those of other schemas whose rows the archive owns,
// `before`). An import is whole or nothing: any failure undoes what it
// wrote and answers 0; a failure of the database itself (a connection the
// server dropped) goes on to the caller as the database's.
namespace VModuleArchiveData {

// First value of the stream; an older stream of a kind starts with 1.
constexpr qint32 kVersion = 2;

using Defs = QList<const VdbArchiveDef *>;

inline int Export(VArchivi &archivio, VArchive &ar, const QList<VdbArchiveRows::ExtraRef> &extra = {}, const Defs &before = {})
{
    VArchiviCreate *kind = archivio.GetTypeCreate();
    if (!kind || !archivio.GetDatabase())
        return 0;
    ar << kVersion;
    archivio.ExportArchiviData(ar);
    if (!archivio.FormatExport(ar, nullptr))
        return 0;
    for (const VdbArchiveDef *def : before)
        VdbArchiveRows(def, extra).Export(*archivio.GetDatabase(), archivio.GetId(), ar);
    VdbArchiveRows(kind->GetDatabaseSchema(), extra).Export(*archivio.GetDatabase(), archivio.GetId(), ar);
    return 1;
}

// What follows the version.
inline int ImportBody(VArchivi &archivio, VArchive &ar, VdbTableMaps *maps, const QList<VdbArchiveRows::ExtraRef> &extra = {},
                      const Defs &before = {})
{
    VArchiviCreate *kind = archivio.GetTypeCreate();
    VdbDatabase *db = archivio.GetDatabase();
    if (!kind || !db)
        return 0;
    try {
        VdbTransaction trans(db);
        archivio.ImportArchiviData(ar);
        if (!archivio.FormatImport(ar, nullptr))
            return 0;
        // The rows of one schema find those of the schemas read before it.
        VdbTableMaps shared(maps);
        for (const VdbArchiveDef *def : before)
            VdbArchiveRows(def, extra).Import(*db, archivio.GetId(), ar, &shared);
        VdbArchiveRows(kind->GetDatabaseSchema(), extra).Import(*db, archivio.GetId(), ar, &shared);
        trans.CommitTrans();
        return 1;
    } catch (const VdbException &) {
        // The database failed, not the data: the caller says why.
        throw;
    } catch (const VException &) {
        return 0;
    }
}

inline int Import(VArchivi &archivio, VArchive &ar, VdbTableMaps *maps, const QList<VdbArchiveRows::ExtraRef> &extra = {},
                  const Defs &before = {})
{
    qint32 version = 0;
    try {
        ar >> version;
    } catch (const VException &) {
        return 0;
    }
    return version == kVersion ? ImportBody(archivio, ar, maps, extra, before) : 0;
}

} // namespace VModuleArchiveData
