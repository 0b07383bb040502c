/*
 * Finds the archive kind that belongs to a file extension, builds file dialog filters from the
 * registered kinds, and opens the archive stored in a database file. Opening runs from path to
 * type, then to the database, its first matching row, and an archive object made by the kind's
 * creator. The database is borrowed from the shared registry, so each way out that yields no
 * archive after that point has to give it back.
 */
#include "VArchiviFile.h"
#include "VArchivi.h"
#include "VArchiviCatalogue_p.h"
#include "VArchiviCreate.h"
#include "VArchiviDatabases.h"
#include "VArchiviResource.h"
#include "VArchiviValues.h"

#include "VdbConnectionString.h"
#include "VdbDatabase.h"
#include "VException.h"
#include "VRegistry.h"

#include <QFileInfo>
#include <memory>

namespace {

enum : int {
    msgAllArchives = 15080,
    msgAllFiles = 15081,
};

constexpr int kFirstModuleType = 0;
constexpr int kLastModuleType = 16;
// Lies just past the last module type, so the range check in VArchiviFileOpen turns an empty path
// away.
constexpr int kNoPath = 17;

int g_fileOriented = -1;

// A kind of codes 0..16 that allows file-oriented archives; null otherwise.
VArchiviCreate *fileKind(int type)
{
    VArchiviCreate *kind = VArchiviCreate::Find(type);
    return kind && kind->IsMultiArchive() ? kind : nullptr;
}

// A kind named N with extension "abc" gives "N (*.abc)|*.abc|", a label and a pattern each closed
// by a bar. An unregistered type gives an empty text and so adds nothing to the filter.
QString entry(int type)
{
    VArchiviCreate *kind = VArchiviCreate::Find(type);
    if (!kind)
        return QString();
    const QString pattern = QStringLiteral("*.") + kind->GetExtensionFile();
    return kind->GetName() + QStringLiteral(" (") + pattern + QStringLiteral(")|") + pattern + QLatin1Char('|');
}

} // namespace

int VArchiviGetFileOriented()
{
    return 0;
}

void VArchiviSetFileOriented(int fileOriented)
{
    g_fileOriented = fileOriented ? 1 : 0;
    VRegistry().WriteProfileInt(QStringLiteral("Program"), QStringLiteral("ArchiviFileOriented"), g_fileOriented);
}

int VArchiviFileGetType(const QString &path)
{
    if (path.isEmpty())
        return kNoPath;
    // Only the part after the last dot counts: "a.b.dat" is looked up as "dat".
    const QString suffix = QFileInfo(path).suffix();
    if (suffix.isEmpty())
        return VArchivi::NoType;
    // Codes are tried in ascending order, so the lowest one wins when two kinds share an
    // extension.
    for (int type = kFirstModuleType; type <= kLastModuleType; ++type) {
        VArchiviCreate *kind = fileKind(type);
        if (kind && kind->GetExtensionIO().compare(suffix, Qt::CaseInsensitive) == 0)
            return type;
    }
    return VArchivi::NoType;
}

QString VArchiviFileGetFilter(int allFiles, const QList<int> &types)
{
    QString text;
    // Only the first element is examined for the "all kinds" code.
    if (types.isEmpty() || types.first() == VArchivi::NoType) {
        text += VArchiviResource().LoadString(msgAllArchives);
        QStringList patterns;
        for (int type = kFirstModuleType; type <= kLastModuleType; ++type)
            if (VArchiviCreate *kind = fileKind(type))
                patterns << QStringLiteral("*.") + kind->GetExtensionFile();
        // All patterns form a single entry, such as "*.a;*.b|", behind the label loaded above; the
        // separate entries follow it.
        text += patterns.join(QLatin1Char(';')) + QLatin1Char('|');
        for (int type = kFirstModuleType; type <= kLastModuleType; ++type)
            if (fileKind(type))
                text += entry(type);
    } else {
        for (int type : types)
            text += entry(type);
    }
    if (allFiles)
        text += VArchiviResource().LoadString(msgAllFiles);
    // A further bar closes the whole list; an empty list stays empty instead of becoming a lone
    // bar.
    if (!text.isEmpty())
        text += QLatin1Char('|');
    return text;
}

VArchivi *VArchiviFileOpen(const QString &path, int reference, int type)
{
    // An unrecognised extension leaves the type at NoType, which later accepts the first row of
    // whatever type. An explicit type skips this range check.
    if (type == VArchivi::NoType) {
        type = VArchiviFileGetType(path);
        if (type != VArchivi::NoType && (type < kFirstModuleType || type > kLastModuleType))
            return nullptr;
    }
    VdbConnectionString connection(QString{});
    connection.SetDataSource(path);
    // The 0 leaves the current database as it is.
    VdbDatabase *database = VArchiviGetDatabase(connection.GetText(), 0);
    if (!database)
        return nullptr;
    try {
        VArchiviCatalogue_p::Row found;
        bool have = false;
        for (const VArchiviCatalogue_p::Row &row : VArchiviCatalogue_p::Rows(database)) {
            if (type == VArchivi::NoType || row.type == type) {
                found = row;
                have = true;
                break;
            }
        }
        // With no matching row, or no creator for its type, kind is null and control falls through
        // to giving the database back.
        VArchiviCreate *kind = have ? VArchiviCreate::Find(found.type) : nullptr;
        if (kind) {
            std::unique_ptr<VArchivi> archive(kind->Create());
            if (archive) {
                archive->SetMainType(found.type);
                // On success the caller takes ownership of the archive. When SetOpen fails, the
                // unique_ptr destroys the object at the end of this block, before the database is
                // given back below.
                if (archive->SetOpen(database, found.id, VArchiviGetLavoro(database, found.id), found.type, path,
                                     reference))
                    return archive.release();
            }
        }
    } catch (const VException &e) {
        // After the report the failure is handled like a file without an archive.
        e.ReportError();
    }
    // This does not close a database that is current or that another archive still uses, so a file
    // that was already open elsewhere survives a failed attempt here.
    VArchiviRemoveDatabase(database);
    return nullptr;
}
