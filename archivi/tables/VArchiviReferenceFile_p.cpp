/*
 * Moves table rows between a database and a stream or file, and turns failures into a shown
 * message and a result of 0. A stream is a head followed by rows: an export marks its rows and
 * writes the head first, and an import checks the head before it reads a row. ImportFile and
 * CopyThroughFile note their archive in a thread-local pointer while the importer runs. ReadEnd
 * compares against that pointer to reject trailing data, and ImportTable calls it before
 * committing, so such a file leaves nothing behind.
 */
#include "VArchiviReferenceFile_p.h"

#include "VArchiviResource.h"

#include "VdbDatabase.h"
#include "VdbRecordset.h"
#include "VdbTableMaps.h"
#include "VdbTransaction.h"
#include "VSinkServer.h"
#include "VArchive.h"
#include "VArchiveException.h"
#include "VException.h"
#include "VFileException.h"
#include "VSaveFile.h"
#include "VPrompt.h"

#include <QDir>
#include <QFile>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTemporaryFile>

#include <utility>

namespace {
constexpr int kMsgDataAfterEnd = 15999;

// The archive of the file that an import is reading whole, if any.
thread_local const VArchive *t_wholeFile = nullptr;

// The destructor puts back the previous pointer, also when the importer throws, so an import run
// inside another leaves the outer one's mark intact.
class WholeFile {
public:
    explicit WholeFile(const VArchive &ar) : m_previous(std::exchange(t_wholeFile, &ar)) {}
    ~WholeFile() { t_wholeFile = m_previous; }
    WholeFile(const WholeFile &) = delete;
    WholeFile &operator=(const WholeFile &) = delete;

private:
    const VArchive *m_previous;
};
} // namespace

namespace VArchiviReferenceFile_p {

void ReadEnd(VArchive &ar)
{
    // An archive other than the marked one, or one at a session depth above 0, may have more data
    // to come after these rows, so it is not tested.
    if (&ar != t_wholeFile || ar.SessionDepth() != 0)
        return;
    const QIODevice *device = ar.GetFile();
    if (device && !device->isSequential() && !device->atEnd())
        throw VArchiveException(VArchiveException::BadFormat, VArchiviLoadString(kMsgDataAfterEnd));
}

// The earlier mark is kept even when it belongs to another archive, so the destructor can restore
// it without a test. Objects of this kind must end in the reverse order of their creation.
FilePart::FilePart(const VArchive &ar) : m_whole(t_wholeFile)
{
    if (t_wholeFile == &ar)
        t_wholeFile = nullptr;
}

FilePart::~FilePart()
{
    t_wholeFile = m_whole;
}

void WriteHead(VArchive &ar, const QString &sign, qint32 version)
{
    ar << sign << version;
}

bool ReadHead(VArchive &ar, const QString &sign, int badSignId, qint32 minVersion, qint32 maxVersion,
              int badVersionId, qint32 &version)
{
    const QString read = ar.ReadString();
    if (read.compare(sign, Qt::CaseInsensitive) != 0) {
        VArchiviResource().MessageBoxId(badSignId, VPrompt::MB_OK | VPrompt::MB_ICONEXCLAMATION);
        return false;
    }
    // Reached only when the identification matched; otherwise the caller's version keeps its
    // value.
    ar >> version;
    if (version < minVersion || version > maxVersion) {
        VArchiviResource().MessageBoxId(badVersionId, VPrompt::MB_OK | VPrompt::MB_ICONEXCLAMATION);
        return false;
    }
    return true;
}

void Select(VdbRecordset &recordset, const QString &selection, long archiveId, bool everyColumn)
{
    VdbDatabase *db = recordset.GetDatabase();
    if (!db)
        return;
    const QString archive = QString::number(archiveId);
    // The split knows nothing of SQL quoting, so a statement must not hold ";" inside a literal.
    for (QString statement : selection.split(QLatin1Char(';'))) {
        statement = statement.trimmed();
        if (statement.isEmpty())
            continue;
        // Lower-casing first lets the placeholder match in whatever case it was written: for
        // archive 12, "%IdArchivio%" becomes 12. It also lower-cases the literals in the
        // statement.
        statement = statement.toLower().replace(QLatin1String("%idarchivio%"), archive);
        QSqlQuery q = db->Query(statement);
        const int columns = everyColumn ? q.record().count() : 1;
        while (q.next())
            for (int c = 0; c < columns; ++c) {
                // A null or non-numeric value converts to 0 and is skipped like a stored 0.
                const long id = long(q.value(c).toLongLong());
                const VdbBookmark bm = id ? recordset.GetBookmark(id) : VdbBookmark();
                if (!bm.IsNull())
                    recordset.SetSelected(bm);
            }
    }
}

int CopyThroughFile(const QString &prefix, const std::function<int(VArchive &)> &exporter,
                    const std::function<int(VArchive &)> &importer)
{
    QTemporaryFile file(QDir::temp().filePath(prefix + QStringLiteral("XXXXXX")));
    if (!file.open()) {
        VFileException(QStringLiteral("%1: %2").arg(file.fileTemplate(), file.errorString())).ReportError();
        return 0;
    }
    try {
        {
            // This scope ends the storing archive before the file is rewound and a loading archive
            // is put on the same file.
            VArchive ar(&file, VArchive::store);
            exporter(ar);
            ar.Flush();
        }
        // Flushing here brings out write errors still held back by the file's buffer, such as a
        // full disk, before anything is imported.
        if (!file.flush() || !file.seek(0))
            throw VFileException(QStringLiteral("%1: %2").arg(file.fileName(), file.errorString()));
        VArchive ar(&file, VArchive::load);
        // Declared after the archive and so destroyed before it: the thread-local pointer never
        // outlives what it points to.
        const WholeFile whole(ar);
        return importer(ar);
    } catch (const VException &e) {
        e.ReportError();
        return 0;
    }
}

int ExportFile(const QString &path, const std::function<int(VArchive &)> &exporter)
{
    VSaveFile file(path);
    if (!file.Open()) {
        VFileException(QStringLiteral("%1: %2").arg(path, file.Error())).ReportError();
        return 0;
    }
    try {
        int result = 0;
        {
            VArchive ar(file.Device(), VArchive::store);
            result = exporter(ar);
            ar.Flush();
        }
        // Leaving without Commit, here or through an exception, keeps the unfinished output from
        // becoming the file at path.
        if (!result)
            return 0;
        if (!file.Commit())
            throw VFileException(QStringLiteral("%1: %2").arg(path, file.Error()));
        return result;
    } catch (const VException &e) {
        e.ReportError();
        return 0;
    }
}

int ImportFile(const QString &path, const std::function<int(VArchive &)> &importer)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        VFileException(QStringLiteral("%1: %2").arg(path, file.errorString())).ReportError();
        return 0;
    }
    try {
        VArchive ar(&file, VArchive::load);
        const WholeFile whole(ar);
        return importer(ar);
    } catch (const VException &e) {
        e.ReportError();
        return 0;
    }
}

// A table without a map adds nothing. A key already in the target takes the new value, and the
// other pairs there stay.
void CopyPairs(VdbTableMaps &from, const QString &table, QHash<long, long> &to)
{
    if (const VdbTableMaps::Map *map = from.GetMap(table))
        for (auto it = map->cbegin(); it != map->cend(); ++it)
            to.insert(it.key(), it.value());
}

void CopyPairs(VdbTableMaps &from, const QString &table, VdbTableMaps &to, const QString &toTable)
{
    if (const VdbTableMaps::Map *map = from.GetMap(table))
        for (auto it = map->cbegin(); it != map->cend(); ++it)
            to.Set(toTable, it.key(), it.value());
}

// A second call with the same holder destroys the maps of the first, so pointers returned earlier
// must no longer be used.
VdbTableMaps *OwnMaps(std::unique_ptr<VdbTableMaps> &own, VdbTableMaps *shared)
{
    own = shared ? std::make_unique<VdbTableMaps>(shared) : std::make_unique<VdbTableMaps>();
    return own.get();
}

int ExportRows(VdbRecordset &table, VArchive &ar, const QString &sign, qint32 version, const QString &selection,
               long archiveId, VProgress *progress, void *context, bool everyColumn)
{
    // Marks left by an earlier selection would otherwise be exported along with the new ones.
    table.ResetSelect();
    if (!selection.isNull())
        Select(table, selection, archiveId, everyColumn);
    WriteHead(ar, sign, version);
    // The last argument follows whether a selection was given, not whether it found rows: one that
    // matches nothing exports no rows instead of all of them.
    return table.Export(ar, 0, progress, context, selection.isNull() ? 0 : 1);
}

bool ImportRows(VdbRecordset &table, VArchive &ar, const FileSign &sign, VdbTableMaps &maps,
                VdbRecordsetUpgrade &upgrade, VProgress *progress, qint32 &version)
{
    // The lowest version accepted is fixed at 100. With a maxVersion of 105, versions 100 and 105
    // pass while 99 and 106 are refused before a row is read.
    if (!ReadHead(ar, sign.sign, sign.badSignId, 100, sign.maxVersion, sign.badVersionId, version))
        return false;
    return table.Import(unsigned(version), ar, &maps, progress, 0, 0, &upgrade, 1) != 0;
}

int ImportTable(VdbDatabase *database, VdbRecordset &table, const std::function<void()> &open, VArchive &ar,
                const FileSign &sign, VdbTableMaps &maps, VdbRecordsetUpgrade &upgrade, VProgress *progress,
                VSinkServer &sink)
{
    if (!database)
        return 0;
    try {
        // Declared before the table is opened and read, so each way out ahead of CommitTrans ends
        // it uncommitted.
        VdbTransaction transaction(database);
        open();
        qint32 version = 0;
        if (!ImportRows(table, ar, sign, maps, upgrade, progress, version))
            return 0;
        // A file that goes on after its rows is damaged: none of it is kept.
        ReadEnd(ar);
        transaction.CommitTrans();
        // Told only after the commit, so that listeners do not react to rows that could still be
        // undone. The table's address serves as the value passed.
        sink.SinkAdvise(reinterpret_cast<qintptr>(&table));
        return 1;
    } catch (const VException &e) {
        e.ReportError();
        return 0;
    }
}

void MapToItself(VdbRecordset &table, VdbTableMaps &map, const QString &name)
{
    for (VdbBookmark bm = table.GetFirst(); !bm.IsNull(); bm = table.GetNextInOrder(bm))
        map.Set(name, table.GetId(bm), table.GetId(bm));
}

int CopyMapped(const QString &prefix, const std::function<int(VArchive &)> &exporter,
               const std::function<int(VArchive &)> &importer, VdbTableMaps &imported, const QString &name,
               VdbTableMaps *map)
{
    // The importer must record its pairs in the same maps that are passed as imported, since they
    // are read only once it has run.
    const int copied = CopyThroughFile(prefix, exporter, importer);
    if (map)
        CopyPairs(imported, name, *map, name);
    return copied;
}

} // namespace VArchiviReferenceFile_p
