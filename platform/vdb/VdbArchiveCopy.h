#pragma once
#include "vdb_export.h"
#include <QString>
#include <memory>

class VdbArchiveDef;
class VdbDatabase;
class VdbTableMaps;
class VProgress;

// Copies the rows that belong to one archive, table by table of a schema
// definition, into another archive of the same or of another database.
//
// A table takes part when one of its columns ties its rows to the archive
// catalogue (a reference to "Dedezov" that deletes with the archive). Rows
// of a table with a counter key get new ids, recorded in the maps under the
// table's name; every declared reference is then translated through the
// map of the table it names, and keeps its value when that map does not
// hold it. Inside one database only the rows this copier wrote (and the
// archive itself) are translated: the copy keeps using the other archives
// its source uses. Between two databases the shared maps translate, since
// the archives referred to were copied first into them. Tables are copied
// referenced first; references to rows copied later (a tree's parent
// stored after its child) are set once every table is done. Several
// definitions of one archive (a kind whose archive also holds rows of
// another kind's tables) are copied by calls on one copier, so that their
// references meet.
//
// Between two files (or inside one) a table with a counter key moves a run
// of rows per statement on the target's connection, the source file
// attached for reading: the new ids are given in key order exactly as
// single inserts would get them, and the references are translated through
// the same maps. Other tables and the servers go row by row.
//
// The copier opens no transaction of its own beyond a nested one: the
// caller decides what is kept, so that one transaction can hold a whole
// copy. Database failures throw VdbException.
class VDB_EXPORT VdbArchiveCopy {
public:
    VdbArchiveCopy(VdbDatabase *source, VdbDatabase *target, VdbTableMaps &maps, VProgress *progress = nullptr);
    ~VdbArchiveCopy();
    VdbArchiveCopy(const VdbArchiveCopy &) = delete;
    VdbArchiveCopy &operator=(const VdbArchiveCopy &) = delete;

    // Copies the rows of sourceArchive into targetArchive; false when the
    // user stopped through the progress (the target then holds part of the
    // rows: the caller rolls its transaction back).
    bool CopyArchive(const VdbArchiveDef &def, long sourceArchive, long targetArchive);

    // Rows written by this copier so far.
    qint64 GetRowCount() const { return m_rows; }
    // The catalogue table whose ids the archive columns hold.
    static QString CatalogueTable();

private:
    class RowsAtOnce;

    VdbDatabase *m_source;
    VdbDatabase *m_target;
    VdbTableMaps &m_maps;
    // The pairs of this copier alone.
    std::unique_ptr<VdbTableMaps> m_local;
    bool m_otherDatabase;
    VProgress *m_progress;
    qint64 m_rows = 0;
};
