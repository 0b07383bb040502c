/*
 * Writes the archives of one job into a stream and rebuilds them under another job. ExportOrder
 * lists the ids so that a referenced archive comes before the one that refers to it; Export opens
 * them in that order and writes an entry and a section for each. Import reads the entries in the
 * same order, adds a catalogue row, then lets the opened archive read its section with a map from
 * old to new ids. Archives held in m_mapArchivi belong to the job and go when it closes.
 */
#include "VArchiviLavoro.h"
#include "VArchiviCatalogue_p.h"
#include "VArchiviCreateLavoro.h"
#include "VArchiviDatabases.h"
#include "VArchiviOpen.h"
#include "VArchiviResource.h"

#include "VAbstractDockingPaneManager.h"

#include "VdbDatabase.h"
#include "VdbTableMaps.h"
#include "VArchive.h"
#include "VArchiveException.h"
#include "VException.h"
#include "VProgress.h"
#include "VPrompt.h"

#include <QSet>
#include <memory>

namespace {

// Ids of resource texts. setTitle puts the archive name after its text, while tell fills the name
// into a placeholder of the text.
enum : int {
    msgExporting = 15189,
    msgImporting = 15190,
    msgViewArchivi = 15191,
    msgViewSingle = 15192,
    msgExportFailed = 15194,
    msgImportFailed = 15195,
};

void setTitle(VProgress *progress, int id, const QString &name)
{
    // Callers may pass no progress window, so null is a normal case here.
    if (progress)
        progress->SetTitle(VArchiviLoadString(id) + name);
}

void tell(int id, const QString &name)
{
    VPrompt::Current().MessageBox(VArchiviLoadString(id).arg(name), VPrompt::MB_ICONEXCLAMATION);
}

// Closes and deletes an archive object at the end of a scope.
struct Closing {
    // The unique_ptr calls this on each way out of a scope, so an early return or an exception
    // still closes the archive before it is deleted.
    void operator()(VArchivi *archive) const
    {
        archive->Close();
        delete archive;
    }
};
using ArchivePtr = std::unique_ptr<VArchivi, Closing>;

// One level of the catalogue: a name that no path could read as two.
bool isCatalogueName(const QString &name)
{
    // A name of blanks counts as empty, but blanks around other text are accepted: " Casa" passes,
    // "  " and ".." do not.
    return !name.trimmed().isEmpty() && !name.contains(QLatin1Char('\\')) && !name.contains(QLatin1Char('/')) && name != QLatin1String(".")
           && name != QLatin1String("..");
}

} // namespace

VArchiviLavoro::VArchiviLavoro() = default;

VArchiviLavoro::~VArchiviLavoro()
{
    // Close comes first, while the owned archives still exist. A second CloseArchivi after
    // OnCloseArchive does no harm, because the map is empty by then.
    Close();
    CloseArchivi();
}

VArchiviCreate *VArchiviLavoro::GetTypeCreateObject()
{
    return &VArchiviCreateLavoro::Instance();
}

void VArchiviLavoro::Install()
{
    VArchiviCreateLavoro::SetFactory([]() -> VArchivi * { return new VArchiviLavoro; });
}

namespace {
// Its initializer runs while the library loads, so the factory is in place before a job is first
// opened by type.
const bool g_installed = [] {
    VArchiviLavoro::Install();
    return true;
}();
} // namespace

void VArchiviLavoro::CloseArchivi()
{
    // The map is emptied before the first Close, so code that reaches GetMapArchivi during the
    // closing finds no pointer to an object about to be deleted.
    const QHash<long, VArchivi *> archives = std::exchange(m_mapArchivi, {});
    for (VArchivi *archive : archives) {
        archive->Close();
        delete archive;
    }
}

void VArchiviLavoro::OnCloseArchive()
{
    CloseArchivi();
}

int VArchiviLavoro::Open(VdbDatabase *database)
{
    if (!database)
        database = VArchiviGetCurDatabase(1);
    if (!database || !database->IsOpen())
        return 0;
    try {
        SetMainType(NoType);
        // Row id and parent job are both 0: the object stands for the whole database, not for a
        // catalogue row.
        return SetOpen(database, 0, 0, NoType, QString(), 1);
    } catch (const VException &e) {
        e.ReportError();
        return 0;
    }
}

void VArchiviLavoro::ViewArchivi()
{
    if (VAbstractDockingPaneManager *manager = GetPaneManager())
        manager->SetViewMessage(VArchiviLoadString(msgViewArchivi));
}

void VArchiviLavoro::ViewSingleArchive()
{
    if (VAbstractDockingPaneManager *manager = GetPaneManager())
        manager->SetViewMessage(VArchiviLoadString(msgViewSingle));
}

QList<long> VArchiviLavoro::ExportOrder()
{
    using namespace VArchiviCatalogue_p;
    QList<long> list;
    // Without a row there are no children to list, so Export then writes just the closing 0.
    if (!GetId())
        return list;
    for (const Row &child : Children(GetDatabase(), GetId()))
        list.append(child.id);
    // Each archive goes after the archives it refers to, each once.
    QSet<long> handled;
    qsizetype pos = 0;
    // Example: the children are A, B and A refers to B. At position 0, B is put before A and its
    // later copy removed, giving B, A. The position stays at 0 so that B's own references are
    // looked at next.
    while (pos < list.size()) {
        const long id = list.at(pos);
        if (handled.contains(id)) {
            ++pos;
            continue;
        }
        // Marking the id before its references are followed ends cycles: if A and B refer to each
        // other, each is expanded once and the loop then steps past both.
        handled.insert(id);
        Row row;
        QList<long> linked;
        if (FindById(GetDatabase(), id, View::Live, row))
            if (VArchiviCreate *kind = VArchiviCreate::Find(row.type))
                kind->Link(GetDatabase(), id, linked);
        bool inserted = false;
        for (long ref : std::as_const(linked)) {
            Row refRow;
            // A reference to a row that is no longer live is dropped from the order.
            if (!FindById(GetDatabase(), ref, View::Live, refRow))
                continue;
            const qsizetype at = list.indexOf(ref);
            // Already placed earlier, so the reference needs no move. A reference outside the
            // job's children gives -1 and is inserted too, so the export carries it along.
            if (at >= 0 && at < pos)
                continue;
            list.insert(pos, ref);
            // Runs from the end so that a removal does not shift the indexes still to be visited;
            // stopping above pos keeps the copy just inserted.
            for (qsizetype i = list.size() - 1; i > pos; --i)
                if (list.at(i) == ref)
                    list.removeAt(i);
            inserted = true;
        }
        if (!inserted)
            ++pos;
    }
    return list;
}

int VArchiviLavoro::Export(VArchive &archive, VProgress *progress)
{
    using namespace VArchiviCatalogue_p;
    if (!archive.IsStoring())
        V_THROW(VArchiveException, VArchiveException::BadUse, QStringLiteral("job written to a loading stream"));
    for (long id : ExportOrder()) {
        Row row;
        // Rows gone since the order was made and unique archives get no entry at all.
        if (!FindById(GetDatabase(), id, View::Live, row) || row.unico)
            continue;
        // An archive of a known kind that does not open or export fails the
        // whole export: the job would come back with an empty archive in its
        // place. Rows of no kind (folders) travel with an empty section.
        const bool known = VArchiviCreate::Find(row.type) != nullptr;
        ArchivePtr item(known ? VArchiviOpen(GetDatabase(), id, 1) : nullptr);
        if (known && !item) {
            tell(msgExportFailed, row.name);
            return 0;
        }
        // Import reads these fields in the same order, and uses the old id as the key of its map.
        archive << qint32(1) << qint32(id) << row.name << qint32(row.type) << qint32(row.lavoro ? 1 : 0);
        archive.BeginSession();
        int exported = 1;
        if (item) {
            setTitle(progress, msgExporting, row.name);
            exported = item->Export(archive, progress);
        }
        // The section is closed before the result is looked at, so it is ended on failure too.
        // After a failure the final 0 is not written.
        archive.EndSession();
        if (!exported) {
            tell(msgExportFailed, row.name);
            return 0;
        }
    }
    archive << qint32(0);
    return 1;
}

int VArchiviLavoro::Import(VArchive &archive, VdbTableMaps *, VProgress *progress)
{
    using namespace VArchiviCatalogue_p;
    if (!archive.IsLoading())
        V_THROW(VArchiveException, VArchiveException::BadUse, QStringLiteral("job read from a storing stream"));
    int result = 1;
    // Old catalogue ids to new ones, and the rows of each archive: an archive
    // that refers to another one of the job finds it again.
    VdbTableMaps maps;
    qint32 more = 0;
    for (archive >> more; more != 0; archive >> more) {
        qint32 id = 0, type = 0, lavoro = 0;
        QString name;
        archive >> id >> name >> type >> lavoro;
        // A name is one catalogue level: no separators, no "." or "..".
        if (!isCatalogueName(name))
            V_THROW(VArchiveException, VArchiveException::BadFormat, QStringLiteral("archive name"));
        archive.ReadSession();
        VArchiviCreate *kind = VArchiviCreate::Find(type);
        if (!kind || !kind->IsSupported(GetDatabase())) {
            // Closing the section unread passes over the content of a kind that is unknown or that
            // this database does not support; the next entry follows.
            archive.EndSession();
            continue;
        }
        // The row has to exist first, since VArchiviOpen finds the archive by its catalogue id.
        const long newId = AddChild(GetDatabase(), GetId(), name, type, lavoro != 0);
        // Set before the import of the content, so the archive and those after it can translate
        // the id. If entry 12 became row 57, a later reference to 12 can be turned into 57.
        maps.Set(QStringLiteral("Dedezov"), id, newId);
        ArchivePtr item(VArchiviOpen(GetDatabase(), newId, 1));
        int imported = 0;
        if (item) {
            setTitle(progress, msgImporting, name);
            imported = item->Import(archive, &maps, nullptr);
            // Closes the archive before its section ends and before its row may be deleted below.
            item.reset();
        }
        archive.EndSession();
        if (!imported) {
            // No empty archive stands in for one that could not be read.
            DeleteRow(GetDatabase(), newId);
            tell(msgImportFailed, name);
            // One failed archive does not stop the loop: the remaining entries are still imported,
            // and the 0 tells the caller that something is missing.
            result = 0;
        }
    }
    return result;
}
