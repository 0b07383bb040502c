/*
 * Makes archive objects from a catalogue id, a path or a unique name, asks a host for archive
 * frames, and adds folders. The opening functions settle the database, check that kinds are
 * registered, create a closed object of the right kind and then open it. A unique_ptr holds the
 * object until the opening has succeeded, so a failure deletes it and gives null; on success the
 * caller owns it. Frames come from the one function stored in g_host, which has to be set
 * beforehand.
 */
#include "VArchiviOpen.h"
#include "VArchiviOpenCommon.h"
#include "VArchivi.h"
#include "VArchiviCatalogue_p.h"
#include "VArchiviCreate.h"
#include "VArchiviDatabases.h"
#include "VArchiviNames.h"
#include "VArchiviResource.h"
#include "VArchiviTable.h"
#include "VArchiviValues.h"

#include "VdbDatabase.h"
#include "VException.h"
#include "VPrompt.h"

#include <QDateTime>
#include <memory>

namespace {

enum : int {
    msgNoKinds = 15199,
};

// The two requests share one host function, which tells them apart by these codes; its second
// argument is an archive id for the first and a folder id for the second.
constexpr unsigned kRequestOpen = 0x8010;
constexpr unsigned kRequestNew = 0x8011;

VArchiviFrameHost g_host;

// A new closed object of a kind that the database supports; null otherwise.
std::unique_ptr<VArchivi> create(int type, VdbDatabase *database)
{
    // An unregistered type and a kind the database does not support both give null, so callers
    // need just one test.
    VArchiviCreate *kind = VArchiviCreate::Find(type);
    if (!kind || !kind->IsSupported(database))
        return nullptr;
    return std::unique_ptr<VArchivi>(kind->Create());
}

} // namespace

VdbDatabase *VArchiviOpenDatabase(VdbDatabase *database)
{
    // Null means the current database. One that is not open is treated like none at all, so
    // callers of this function can go on without testing that again.
    if (!database)
        database = VArchiviGetCurDatabase(1);
    return database && database->IsOpen() ? database : nullptr;
}

bool VArchiviHaveKinds(int messageId)
{
    if (!VArchiviCreate::s_aArchiviCreate.empty())
        return true;
    // The message appears only when no kind at all is registered; a single missing kind fails
    // quietly in create.
    VPrompt::Current().MessageBox(VArchiviResource().LoadString(messageId), VPrompt::MB_ICONEXCLAMATION);
    return false;
}

VArchivi *VArchiviOpen(VdbDatabase *database, long id, int reference)
{
    database = VArchiviOpenDatabase(database);
    if (!database || !VArchiviHaveKinds(msgNoKinds))
        return nullptr;
    try {
        VArchiviCatalogue_p::Row row;
        // A row in the recycle bin is not found in the live view, so it cannot be opened by its
        // id.
        if (!VArchiviCatalogue_p::FindById(database, id, VArchiviCatalogue_p::View::Live, row))
            return nullptr;
        std::unique_ptr<VArchivi> archive = create(row.type, database);
        if (!archive)
            return nullptr;
        // The main type is set before SetOpen, so the object already has it while it opens.
        archive->SetMainType(row.type);
        if (!archive->SetOpen(database, id, VArchiviGetLavoro(database, id), row.type, row.path, reference))
            return nullptr;
        // Ownership passes to the caller here, who closes and deletes the object, as
        // VArchiviLavoro does with its Closing deleter.
        return archive.release();
    } catch (const VException &e) {
        e.ReportError();
        return nullptr;
    }
}

VArchivi *VArchiviOpen(VdbDatabase *database, const QString &name, int reference)
{
    database = VArchiviOpenDatabase(database);
    if (!database || !VArchiviHaveKinds(msgNoKinds))
        return nullptr;
    // The kind comes from the extension of the path; one that is not registered gives -1, and no
    // object is made.
    const int type = VArchiviGetType(name);
    if (type < 0)
        return nullptr;
    std::unique_ptr<VArchivi> archive = create(type, database);
    // No exception is caught here, unlike in the form taking an id: a VException thrown while
    // opening reaches the caller.
    if (!archive || !archive->Open(database, name, reference))
        return nullptr;
    return archive.release();
}

VArchivi *VArchiviOpenUnique(VdbDatabase *database, int reference, const QString &baseName, int type)
{
    if (!VArchiviHaveKinds(msgNoKinds) || !VArchiviCreate::Find(type))
        return nullptr;
    database = VArchiviOpenDatabase(database);
    if (!database)
        return nullptr;
    std::unique_ptr<VArchivi> archive = create(type, database);
    if (!archive || !archive->OpenUnique(database, reference, baseName))
        return nullptr;
    return archive.release();
}

VArchivi *VArchiviOpenUnique(VdbDatabase *database, const QString &uniqueName, int reference, const QString &modelFile)
{
    database = VArchiviOpenDatabase(database);
    if (!database)
        return nullptr;
    const int type = VArchiviGetType(uniqueName);
    if (type < 0 || !VArchiviHaveKinds(msgNoKinds))
        return nullptr;
    std::unique_ptr<VArchivi> archive = create(type, database);
    if (!archive || !archive->OpenUnique(database, uniqueName, reference, modelFile))
        return nullptr;
    return archive.release();
}

void VArchiviSetFrameHost(VArchiviFrameHost host)
{
    g_host = std::move(host);
}

VArchivi *VArchiviOpenFrame(VdbDatabase *database, long id)
{
    // A null database is replaced by the current one, but it is not tested for being open; the
    // host receives it as it is, possibly null.
    return g_host ? g_host(kRequestOpen, id, database ? database : VArchiviGetCurDatabase(1)) : nullptr;
}

VArchivi *VArchiviNewFrame(VdbDatabase *database, long idFolder)
{
    return g_host ? g_host(kRequestNew, idFolder, database ? database : VArchiviGetCurDatabase(1)) : nullptr;
}

long VArchiviCreateFolder(VArchiviTable *table, long parent, const QString &name)
{
    VdbDatabase *database = table ? table->GetDatabase() : nullptr;
    if (!database || database->IsReadOnly())
        return 0;
    try {
        // Parent 0 means the top level and is passed to Find as a null item.
        VArchiviTable::Item_t *parentItem = parent ? table->Get(parent) : nullptr;
        const QString base = name.isEmpty() ? QStringLiteral("Nuovo Lavoro") : name;
        QString candidate = base;
        // The plain name has to be free among folders only, while numbered names are tested
        // against typeAny. If "Nuovo Lavoro" is taken, "Nuovo Lavoro (1)" is tried next, then
        // "(2)", until one is free.
        if (table->Find(candidate, parentItem, VArchiviTable::typeFolder)) {
            int n = 1;
            do
                candidate = QStringLiteral("%1 (%2)").arg(base).arg(n++);
            while (table->Find(candidate, parentItem, VArchiviTable::typeAny));
        }
        // Starts a new row that stays pending while the fields are filled; Update stores it and
        // gives its id.
        table->AddNewLast(parent);
        table->m_IdParent = parent;
        table->m_Type = VArchiviTable::typeFolder;
        table->m_Name = candidate;
        table->m_Creation = QDateTime::currentDateTime();
        table->m_Lavoro = false;
        const long id = table->Update();
        // On a server the owner is written by a separate statement, which needs the id and so can
        // only follow Update.
        if (database->IsServer())
            database->Update(database->GetUser(), QStringLiteral("[Owner]"), QStringLiteral("[Dedezov]"),
                             QStringLiteral("[Id]=?"), {qlonglong(id)});
        return id;
    } catch (const VException &) {
        // Drops a row still pending from AddNewLast, so the caller's table is not left in the
        // middle of an edit.
        if (table->IsEditing())
            table->CancelUpdate();
        return 0;
    }
}
