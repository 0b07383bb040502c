#pragma once
#include <QHash>
#include <QString>
#include <functional>

#include <memory>

class VArchive;
class VdbDatabase;
class VdbRecordset;
class VdbRecordsetUpgrade;
class VdbTableMaps;
class VProgress;
class VSinkServer;

// What the export files of the reference tables share: the head (an
// identification string and an int32 version), the selection of the rows to
// export, copies through a temporary file and the file forms of export and
// import.
namespace VArchiviReferenceFile_p {

void WriteHead(VArchive &ar, const QString &sign, qint32 version);

// Reads the head. An identification other than sign (compared without
// regard to case) shows the message badSignId; a version outside
// [minVersion, maxVersion] shows badVersionId: a file of a version this
// program does not know is refused rather than misread. False when refused.
bool ReadHead(VArchive &ar, const QString &sign, int badSignId, qint32 minVersion, qint32 maxVersion,
              int badVersionId, qint32 &version);

// Marks the rows a selection text names: SQL statements of the program
// separated by ';', each lower-cased with "%idarchivio%" replaced by the
// archive id; every non-zero id of column 0 (of every column with
// everyColumn) whose row is loaded is selected. Empty statements are skipped.
void Select(VdbRecordset &recordset, const QString &selection, long archiveId, bool everyColumn = false);

// Writes a stream with exporter into a new private temporary file (its
// name begins with prefix) and reads it back with importer. The file goes
// in every case. Returns the importer's result; 0 and the file error shown
// when the file cannot be made; an exception is shown and gives 0.
int CopyThroughFile(const QString &prefix, const std::function<int(VArchive &)> &exporter,
                    const std::function<int(VArchive &)> &importer);

// The file forms of export and import, once the file is chosen: the export
// writes the file whole or not at all; a file that cannot be opened, or an
// exception while writing or reading, is shown and gives 0. While the import
// runs, its archive counts as a whole file for ReadEnd.
int ExportFile(const QString &path, const std::function<int(VArchive &)> &exporter);
int ImportFile(const QString &path, const std::function<int(VArchive &)> &importer);

// Called by an import after the last of its rows, before it keeps them: when
// the archive is a whole file being imported (ImportFile, CopyThroughFile),
// throws a VArchiveException unless the file ends there. A damaged byte that
// reads as the end of the rows would otherwise import the rows before it
// and drop the rest without a word.
void ReadEnd(VArchive &ar);

// Within its scope the archive does not count as a whole file: for an import
// that reads one part of a file whose other parts follow.
class FilePart {
public:
    explicit FilePart(const VArchive &ar);
    ~FilePart();
    FilePart(const FilePart &) = delete;
    FilePart &operator=(const FilePart &) = delete;

private:
    const VArchive *m_whole;
};

// The pairs of one table's map, for callers that keep a plain map.
void CopyPairs(VdbTableMaps &from, const QString &table, QHash<long, long> &to);
void CopyPairs(VdbTableMaps &from, const QString &table, VdbTableMaps &to, const QString &toTable);

// The id maps of an import: chained to the caller's maps when given, owned
// by the holder either way. Answers the maps to use.
VdbTableMaps *OwnMaps(std::unique_ptr<VdbTableMaps> &own, VdbTableMaps *shared);

// Head and rows of a table into a stream: the rows a selection names
// (Select, with everyColumn) when it is not null, else all. context goes to
// the table's row writer. The table is open; 0 when the layer failed.
int ExportRows(VdbRecordset &table, VArchive &ar, const QString &sign, qint32 version, const QString &selection,
               long archiveId, VProgress *progress, void *context = nullptr, bool everyColumn = false);

// What identifies a table's stream and the messages that refuse another.
struct FileSign {
    QString sign;
    int badSignId;
    int badVersionId;
    qint32 maxVersion; // versions from 100 to this one are read
};

// Reads the head and the rows of a stream into the open table, merging rows
// by the reader's keys. False when the head is refused or the layer failed;
// version is the stream's.
bool ImportRows(VdbRecordset &table, VArchive &ar, const FileSign &sign, VdbTableMaps &maps,
                VdbRecordsetUpgrade &upgrade, VProgress *progress, qint32 &version);

// ImportRows all or nothing in one transaction: open opens the table inside
// it; on success sink hears of the table. An exception is shown and gives 0.
int ImportTable(VdbDatabase *database, VdbRecordset &table, const std::function<void()> &open, VArchive &ar,
                const FileSign &sign, VdbTableMaps &maps, VdbRecordsetUpgrade &upgrade, VProgress *progress,
                VSinkServer &sink);

// Within one database a copy keeps every row: each id of the open table
// maps to itself under name.
void MapToItself(VdbRecordset &table, VdbTableMaps &map, const QString &name);

// CopyThroughFile, then the pairs the import recorded under name go to map
// (when given).
int CopyMapped(const QString &prefix, const std::function<int(VArchive &)> &exporter,
               const std::function<int(VArchive &)> &importer, VdbTableMaps &imported, const QString &name,
               VdbTableMaps *map);

} // namespace VArchiviReferenceFile_p
