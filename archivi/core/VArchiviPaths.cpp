/*
 * Derives the folders and document paths of a database, starting from one root that the other
 * functions build on. The catalogue forms walk the loaded tree to name a row's folder; the
 * database forms first open a temporary catalogue of the live rows and then call the catalogue
 * forms. An empty text travels up through the calls as the sign of failure, so callers test for it
 * before touching the disk. Some of these calls make the shared parent folders on disk as a side
 * effect, but not the folder of a single archive.
 */
#include "VArchiviPaths.h"
#include "VArchiviDiskJournal_p.h"
#include "VArchiviTable.h"

#include "VdbConnectionString.h"
#include "VdbDatabase.h"
#include "VException.h"

#include <QDir>

namespace {

// The file path without its extension; empty when the file name has none
// (the folders cannot sit at the database file's own path).
QString withoutSuffix(const QString &file)
{
    // Looking past the last separator of either form keeps a dot in a folder name from counting:
    // "/data.v1/Lavori" has its dot at 5 and its name at 9, so it has no extension.
    const qsizetype nameStart = std::max(file.lastIndexOf(QLatin1Char('/')), file.lastIndexOf(QLatin1Char('\\'))) + 1;
    const qsizetype dot = file.lastIndexOf(QLatin1Char('.'));
    if (dot <= nameStart) // no dot in the name, or a name that is only an extension
        return QString();
    return file.left(dot);
}

bool endsWithSeparator(const QString &path)
{
    return path.endsWith(QLatin1Char('/')) || path.endsWith(QLatin1Char('\\'));
}

// root + sub, made on disk when missing; empty without a root or on failure.
QString folderBelowRoot(VdbDatabase *database, const QString &sub)
{
    const QString root = VArchiviGetDatabaseAsRootPath(database);
    if (root.isEmpty())
        return QString();
    // The closing slash is part of the result, so callers may append a file name directly: root
    // "/data/Lavori" and "Backup" give "/data/Lavori/Backup/".
    const QString path = root + QLatin1Char('/') + sub + QLatin1Char('/');
    return QDir().mkpath(path) ? path : QString();
}

bool hasDrive(const QString &path)
{
    return path.size() >= 2 && path.at(1) == QLatin1Char(':') && path.at(0).isLetter();
}

bool isAbsolute(const QString &path)
{
    return path.startsWith(QLatin1Char('/')) || path.startsWith(QLatin1String("\\\\")) || hasDrive(path);
}

} // namespace

QString VArchiviGetDatabaseAsRootPath(VdbDatabase *database)
{
    if (!database)
        return QString();
    if (!database->IsServer()) {
        const QString source = VdbConnectionString(*database).GetDataSource();
        // A source of three characters or fewer gives no root; a longer one still needs an
        // extension to cut off.
        return source.size() > 3 ? withoutSuffix(source) : QString();
    }
    QString dataPath;
    try {
        database->Lookup(dataPath, QStringLiteral("[DataPath]"), QStringLiteral("[DatabaseInfo]"));
    } catch (const VException &e) {
        e.ReportError();
        return QString();
    }
    // The folder named by a row: only an absolute one, not climbing with "..".
    dataPath = dataPath.trimmed();
    // The slashes are unified only in this copy, for the check; the caller gets the text with the
    // separators the row holds.
    QString parts = dataPath;
    parts.replace(QLatin1Char('\\'), QLatin1Char('/'));
    // The comparison is by whole path part: "/srv/../x" is refused while "/srv/a..b" passes. An
    // empty text is not absolute and so is refused too.
    if (!QDir::isAbsolutePath(parts) || parts.split(QLatin1Char('/')).contains(QStringLiteral("..")))
        return QString();
    return dataPath;
}

QString VArchiviGetBackupPath(VdbDatabase *database)
{
    return folderBelowRoot(database, QStringLiteral("Backup"));
}

QString VArchiviGetRecycledElaboratiPath(VdbDatabase *database)
{
    return folderBelowRoot(database, QStringLiteral("Recycled/Elaborati"));
}

QString VArchiviGetFileAbsolutePath(const QString &folder, const QString &path)
{
    if (isAbsolute(path) || folder.isEmpty())
        return path;
    return endsWithSeparator(folder) ? folder + path : folder + QLatin1Char('/') + path;
}

QString VArchiviGetFileRelativePath(const QString &folder, const QString &path)
{
    // Folders of this system are case-sensitive; names in the Windows form
    // (drive, "\\server") compare as that system does, without case.
    const Qt::CaseSensitivity cs = folder.startsWith(QLatin1Char('/')) ? Qt::CaseSensitive : Qt::CaseInsensitive;
    // The match is on plain text, so pass the folder with its closing separator, as the database
    // form does: "/data/Lavori/" and "/data/Lavori/a.pdf" give "a.pdf". A path equal to the folder
    // comes back whole.
    if (folder.size() < path.size() && path.startsWith(folder, cs))
        return path.mid(folder.size());
    return path;
}

QString VArchiviGetRecycledElaboratiPath(VArchiviTable *table, long id)
{
    if (!table)
        return QString();
    const QString folder = VArchiviGetRecycledElaboratiPath(table->GetDatabase());
    VArchiviTable::Item_t *item = table->Get(id);
    if (folder.isEmpty() || !item)
        return folder;
    // The id is filled in first, so a percent sign in the name is not taken for a placeholder.
    return folder + QStringLiteral("%1 - %2").arg(id).arg(VArchiviDiskJournal::FolderName(item->m_strName));
}

QString VArchiviGetElaboratiPath(VArchiviTable *table, long id, int lavoro)
{
    if (!table)
        return QString();
    const QString root = VArchiviGetDatabaseAsRootPath(table->GetDatabase());
    if (root.isEmpty())
        return QString();
    const QString text = root + QStringLiteral("/Elaborati");
    if (!QDir().mkpath(text + QLatin1Char('/')))
        return QString();
    VArchiviTable::Item_t *item = table->Get(id);
    // Documents belong to the nearest folder row, so sibling archives share one directory; a row
    // of the folder type is its own answer.
    if (lavoro)
        while (item && item->m_nType != VArchiviTable::typeFolder)
            item = item->GetParent();
    if (!item)
        return text;
    QString path = table->GetPath(item, 0, 1);
    path.replace(QLatin1Char('\\'), QLatin1Char('/'));
    return text + QLatin1Char('/') + path;
}

namespace {

// A path of a catalogue of the live rows of a database; empty on failure.
template <typename F>
QString withLiveCatalogue(VdbDatabase *database, F path)
{
    // This loads the catalogue again on each call; code that already holds an open table should
    // use the table form.
    if (!database || !database->IsOpen())
        return QString();
    try {
        VArchiviTable table(database);
        table.Open(VArchiviTable::TOpenLive, VArchiviTable::TUniciAll);
        return path(table);
    } catch (const VException &) {
        return QString();
    }
}

} // namespace

QString VArchiviGetRecycledElaboratiPath(VdbDatabase *database, long id)
{
    return withLiveCatalogue(database, [id](VArchiviTable &t) { return VArchiviGetRecycledElaboratiPath(&t, id); });
}

QString VArchiviGetElaboratiPath(VdbDatabase *database, long id, int lavoro)
{
    return withLiveCatalogue(database, [id, lavoro](VArchiviTable &t) { return VArchiviGetElaboratiPath(&t, id, lavoro); });
}

QString VArchiviGetFileAbsolutePath(VdbDatabase *database, long id, const QString &path, int lavoro)
{
    if (isAbsolute(path))
        return path;
    return VArchiviGetElaboratiPath(database, id, lavoro) + QLatin1Char('/') + path;
}

QString VArchiviGetFileRelativePath(VdbDatabase *database, long id, const QString &path, int lavoro)
{
    return VArchiviGetFileRelativePath(VArchiviGetElaboratiPath(database, id, lavoro) + QLatin1Char('/'), path);
}
