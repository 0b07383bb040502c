#pragma once
#include "vdb_export.h"

#include <QString>
#include <QStringList>

class VArchive;
class VdbArchiveDef;
class VdbDatabase;
class VdbTableMaps;

// The rows of one archive in the tables of a kind's schema definition, as a
// stream: what an archive export carries of a kind's own data. Each table's
// archive column is the one that refers to the catalogue's `Id` and goes
// with the archive's row; tables without one are not the archive's.
//
// Stream (version 1): int32 version, int32 table count; per table its name,
// int32 column count and the column names, int32 row count, then per row a
// tagged value per column (byte tag: 0 null, 1 int64, 2 double, 3 text,
// 4 bytes, 5 date and time as ISO text with milliseconds).
//
// Import writes new rows with new keys and maps the reference columns the
// definition declares (and the extra ones a kind names) from the old keys
// to the new ones. References outside the archive (the catalogue "Dedezov",
// or another archive's table) follow the shared maps when they know the old
// key, and keep their value otherwise; the archive's own new keys are added
// to the shared maps, so that the archives of one job import find each other. A stream that does not fit the definition (unknown table or column,
// counts that run past the data) throws; the caller's transaction undoes
// what was written.
class VDB_EXPORT VdbArchiveRows {
public:
    // A reference column that the definition does not declare.
    struct ExtraRef {
        const char *table;
        const char *column;
        const char *refTable;
    };

    VdbArchiveRows(const VdbArchiveDef *def, QList<ExtraRef> extra = {});

    // Throws VException on a database or stream error.
    void Export(VdbDatabase &db, long idArchivio, VArchive &ar) const;
    void Import(VdbDatabase &db, long idArchivio, VArchive &ar, VdbTableMaps *shared = nullptr) const;

    // The archive column of a table of the definition; empty when none.
    static QString ArchiveColumn(const VdbArchiveDef &def, const QString &table);

private:
    const VdbArchiveDef *m_def;
    QList<ExtraRef> m_extra;
};
