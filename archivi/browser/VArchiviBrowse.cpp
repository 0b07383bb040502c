/*
 * Lets the user choose or create an archive through modal dialogs and turns the outcome into a
 * catalogue id or an open archive object. The functions set type lists and flags on the page or
 * sheet, and often the static current type and folder that all pages share, before running it; the
 * results are read from the same object afterwards. Creation has two stages: a catalogue row comes
 * first, then InitArchive makes the archive for it. When that second stage fails, the row is
 * deleted again, so that no entry without an archive stays behind.
 */
#include "VArchiviBrowse.h"
#include "CArchivioNewSheet.h"

#include "VArchivi.h"
#include "VArchiviAperti.h"
#include "VArchiviCreate.h"
#include "VArchiviDatabases.h"
#include "VArchiviNameCheck.h"
#include "VArchiviOpenCommon.h"
#include "VArchiviNames.h"
#include "VArchiviResource.h"
#include "VArchiviSelect.h"
#include "VArchiviValues.h"
#include "VException.h"
#include "VPrompt.h"
#include "VdbDatabase.h"

#include <QSqlQuery>
#include <memory>

namespace {
enum { msgNoKinds = 15199, msgAlreadyOpen = 15003 };

bool usable(int type, VdbDatabase *database)
{
    // The type needs a registered kind, and that kind must also accept this particular database.
    VArchiviCreate *kind = VArchiviCreate::Find(type);
    return kind && kind->IsSupported(database);
}


void deleteRow(VdbDatabase *database, long id)
{
    // Opens a table of its own, for callers whose sheet or table is gone or has just failed. A
    // VException is reported and goes no further, so the caller can still answer 0.
    try {
        VArchiviTable table(database);
        table.Open(VArchiviTable::TOpenLive, VArchiviTable::TUniciAll);
        table.Delete(id, 0);
    } catch (const VException &e) {
        e.ReportError();
    }
}

long runBrowser(COpenSaveArchivio &page)
{
    // The page belongs to the caller, who can still read the chosen database, name and path from
    // it after this returns.
    return page.DoModal() == VPrompt::IDOK ? page.m_lResultId : 0;
}

// VArchiviSelect runs the browser from the moment the library is loaded.
const bool g_selectInstalled = [] {
    // The bool is never read. It exists so that its initialiser makes this call; without it the
    // browser would not be installed here.
    VArchiviSetSelectDialog(&VArchiviSelectInBrowser);
    return true;
}();
} // namespace

VArchivi *VArchiviOpen(VdbDatabase *database)
{
    database = VArchiviOpenDatabase(database);
    if (!database || !VArchiviHaveKinds(msgNoKinds))
        return nullptr;
    COpenSaveArchivio page(COpenSaveArchivio::ModeOpen, database);
    // The current type is static and may still hold the value of an earlier dialog, so it is set
    // before each run. 255 stands for no particular type.
    COpenSaveArchivio::s_nCurrentType = 255;
    if (page.DoModal() != VPrompt::IDOK)
        return nullptr;
    // The page may have moved to another database, so from here on its own pointer counts, not the
    // argument.
    VdbDatabase *chosen = page.m_pDatabase;
    // A row that already has an open archive object is refused with a message, so no second object
    // is made for it.
    if (VArchiviGetNoRif(*chosen, page.m_lResultId, page.m_nResultType)) {
        VPrompt::Current().MessageBox(VArchiviResource().LoadString(msgAlreadyOpen), VPrompt::MB_ICONEXCLAMATION);
        return nullptr;
    }
    VArchiviCreate *kind = VArchiviCreate::Find(page.m_nResultType);
    if (!kind || !kind->IsSupported(chosen))
        return nullptr;
    // Owned here until the end, so a refusal or an exception in SetOpen destroys the object;
    // release then hands it to the caller.
    std::unique_ptr<VArchivi> archive(kind->Create());
    if (!archive)
        return nullptr;
    try {
        archive->SetMainType(page.m_nResultType);
        if (!archive->SetOpen(chosen, page.m_lResultId, page.m_lResultLavoro, page.m_nResultType,
                              VArchiviNewPath(page.m_strPath, page.m_strName, page.m_nResultType), 0))
            return nullptr;
    } catch (const VException &e) {
        e.ReportError();
        return nullptr;
    }
    return archive.release();
}

long VArchiviSelectAllType(VdbDatabase *database)
{
    database = VArchiviOpenDatabase(database);
    if (!database || !VArchiviHaveKinds(msgNoKinds))
        return 0;
    COpenSaveArchivio page(COpenSaveArchivio::ModeOpen, database);
    COpenSaveArchivio::s_nCurrentType = 255;
    page.m_bDatabaseButton = false;
    return runBrowser(page);
}

long VArchiviSelectInBrowser(VdbDatabase *database, int create, const QList<int> &types)
{
    // A null database is not replaced by the current one here, unlike in VArchiviOpen and
    // VArchiviSelectAllType.
    if (!database || !database->IsOpen())
        return 0;
    COpenSaveArchivio page(create ? COpenSaveArchivio::ModeSelectCreate : COpenSaveArchivio::ModeSelect, database);
    page.m_aTypes = types;
    COpenSaveArchivio::s_nCurrentType = 255;
    page.m_bDatabaseButton = false;
    return runBrowser(page);
}

long VArchiviSelectWithDatabase(VdbDatabase *&database, int create, const QList<int> &types)
{
    // Tested before the database, so an empty list throws even when the database is closed. The
    // call to first() below relies on it.
    if (types.isEmpty())
        V_THROW(VException, QStringLiteral("VArchiviSelectWithDatabase: no archive type"));
    if (!database || !database->IsOpen())
        return 0;
    COpenSaveArchivio page(create ? COpenSaveArchivio::ModeSelectCreate : COpenSaveArchivio::ModeSelect, database);
    page.m_aTypes = types;
    COpenSaveArchivio::s_nCurrentType = static_cast<unsigned char>(types.first());
    page.m_bDatabaseButton = true;
    page.m_bSwitchCurrentDatabase = false;
    const long id = runBrowser(page);
    // The caller's pointer changes only with a real choice; after a cancel it stays as it was,
    // even if the user had switched database in the dialog.
    if (id)
        database = page.m_pDatabase;
    return id;
}

long VArchiviSelectInWork(VdbDatabase *database, long folder, int create, const QList<int> &types)
{
    if (!database || !database->IsOpen())
        return 0;
    COpenSaveArchivio page(create ? COpenSaveArchivio::ModeSelectCreate : COpenSaveArchivio::ModeSelect, database);
    page.m_aTypes = types;
    // An empty list has no first element, so it falls back to 255, no particular type.
    COpenSaveArchivio::s_nCurrentType = types.isEmpty() ? 255 : static_cast<unsigned char>(types.first());
    // The start folder and the lock below work together: the page opens here and the user cannot
    // leave.
    COpenSaveArchivio::s_lCurrentFolder = folder;
    page.m_bDatabaseButton = false;
    page.m_bFolderLocked = true;
    return runBrowser(page);
}

bool VArchiviSelectCreateInWorkDialog::SelectModel(unsigned char *type, QString *modelPath)
{
    // One allowed type is required because the model says nothing here about which type to make.
    // With several types, or an empty list, the base class decides even if a model is preset.
    if (!m_strModel.isEmpty() && m_aTypes.size() == 1) {
        *type = static_cast<unsigned char>(m_aTypes.first());
        *modelPath = m_strModel;
        return true;
    }
    return COpenSaveArchivio::SelectModel(type, modelPath);
}

long VArchiviSelectCreateInWork(VdbDatabase *database, long folder, int type, const QString &model)
{
    // 255 skips the kind test, as it names no single type; any other type must be usable in this
    // database.
    if (!database || !database->IsOpen() || (type != 255 && !usable(type, database)))
        return 0;
    VArchiviSelectCreateInWorkDialog page(COpenSaveArchivio::ModeSelectCreate, database);
    // With 255 the list stays empty, so SelectModel passes the question to the base class and the
    // preset model is not used.
    if (type != 255)
        page.m_aTypes = {type};
    page.m_strModel = model;
    COpenSaveArchivio::s_nCurrentType = static_cast<unsigned char>(type);
    COpenSaveArchivio::s_lCurrentFolder = folder;
    page.m_bDatabaseButton = false;
    page.m_bFolderLocked = true;
    return runBrowser(page);
}

namespace {
// The name itself, or "name(1)", "name(2)", ... free among the rows of the
// type in the folder.
QString freeName(VdbDatabase *database, const QString &name, int type, long folder)
{
    // Each number is added to the original name, not to the last candidate. If "Casa" and
    // "Casa(1)" are taken, the third query finds "Casa(2)" free and returns it. The same name in
    // another folder or of another type does not count as taken.
    QString candidate = name;
    for (int n = 1;; ++n) {
        QSqlQuery q = database->Query(
            QStringLiteral("SELECT [Id] FROM [Dedezov] WHERE [Name]=? AND [Type]=? AND [IdParent]=?"),
            {candidate, type, qlonglong(folder)});
        if (!q.next())
            return candidate;
        candidate = QStringLiteral("%1(%2)").arg(name).arg(n);
    }
}
} // namespace

long VArchiviCreateInWork(VdbDatabase *database, long folder, int type, const QString &model, int noNew,
                          const QString &nameIn)
{
    if (!database || !database->IsOpen() || (type != 255 && !usable(type, database)))
        return 0;
    QString name = nameIn;
    // Quotes are dropped before the test for empty, so a name made only of quotes is treated as no
    // name and leads to a dialog.
    name.remove(QLatin1Char('\'')).remove(QLatin1Char('"'));
    if (!name.isEmpty()) {
        // Declared outside the try block so that the catch can tell whether a row was saved: 0
        // means there is nothing to delete.
        long id = 0;
        try {
            const QString free = freeName(database, name, type, folder);
            VArchiviTable table(database);
            table.Open(VArchiviTable::TOpenLive, VArchiviTable::TUniciNo);
            // Comes before the new row is begun, so a name that makes it throw leaves nothing in
            // the catalogue.
            VArchiviCheckName(table, free);
            table.AddNewLast(folder);
            table.m_IdParent = folder;
            table.m_Name = free;
            table.m_Type = type;
            table.m_Creation = QDateTime::currentDateTime();
            table.m_Lavoro = type == VArchiviTable::typeFolder;
            id = table.Update();
            if (database->IsServer())
                database->Update(database->GetUser(), QStringLiteral("[Owner]"), QStringLiteral("[Dedezov]"),
                                 QStringLiteral("[Id]=?"), {qlonglong(id)});
            // The path is worked out from the saved row, so this has to follow Update, which gives
            // the id.
            const QString path = table.GetPath(table.Get(id), 1, 0);
            if (COpenSaveArchivio::InitArchive(database, id, VArchiviGetLavoro(&table, id), type, path, 1, model, !noNew))
                return id;
            // All or nothing: the row of an archive that could not be made goes.
            table.Delete(id, 0);
        } catch (const VException &e) {
            e.ReportError();
            // The exception came after the row was saved, perhaps from the Delete above, so the
            // removal is tried with a freshly opened table.
            if (id)
                deleteRow(database, id);
        }
        return 0;
    }

    // Without a name the user is asked. An empty model leads to the new-archive sheet, which also
    // supplies a model; a given model leads to the browser in save mode, which supplies only the
    // place and name.
    COpenSaveArchivio::s_lCurrentFolder = folder;
    COpenSaveArchivio::s_nCurrentType = static_cast<unsigned char>(type);
    long id = 0;
    int chosenType = type;
    QString chosenModel = model, folderPath, chosenName;
    long lavoro = 0;
    VdbDatabase *chosenDb = database;
    if (model.isEmpty()) {
        CArchivioNewSheet sheet(database, 0, folder);
        // Both pages of the sheet get the same single type, so that the kind chosen on one fits
        // the other. For 255 neither list is set.
        if (type != 255) {
            sheet.m_new.m_aTypesA = {type};
            sheet.m_save.m_aTypes = {type};
        }
        sheet.m_save.m_bDatabaseButton = false;
        if (sheet.DoModal() == VPrompt::IDCANCEL)
            return 0;
        id = sheet.GetId();
        chosenType = sheet.GetType();
        lavoro = sheet.GetLavoro();
        chosenName = sheet.GetName();
        folderPath = sheet.GetPath();
        chosenModel = sheet.GetModel();
        chosenDb = sheet.GetDatabase();
    } else {
        COpenSaveArchivio page(COpenSaveArchivio::ModeSave, database);
        if (type != 255)
            page.m_aTypes = {type};
        page.m_bDatabaseButton = false;
        page.m_bFolderLocked = true;
        if (page.DoModal() != VPrompt::IDOK)
            return 0;
        id = page.m_lResultId;
        chosenType = page.m_nResultType;
        lavoro = page.m_lResultLavoro;
        chosenName = page.m_strName;
        folderPath = page.m_strPath;
        // The row was made in the dialog's database, so InitArchive and deleteRow must work there
        // and not on the argument.
        chosenDb = page.m_pDatabase;
    }
    // Both dialogs meet here. An id of 0 skips the initialisation and the removal, and gives 0.
    if (id && COpenSaveArchivio::InitArchive(chosenDb, id, lavoro, chosenType, VArchiviNewPath(folderPath, chosenName, chosenType), 1, chosenModel,
                         !noNew))
        return id;
    if (id)
        deleteRow(chosenDb, id);
    return 0;
}

long VArchiviCreateInWorkFileReference(VdbDatabase *database, long folder, const QString &name)
{
    constexpr int typeFileReference = 13;
    if (!database || !database->IsOpen() || !usable(typeFileReference, database))
        return 0;
    COpenSaveArchivio page(COpenSaveArchivio::ModeSave, database);
    try {
        // Filled in before the dialog runs, so the user sees a name that is free in this folder.
        // The query behind it can throw, hence the try block.
        if (!name.isEmpty())
            page.m_strName = freeName(database, name, typeFileReference, folder);
    } catch (const VException &e) {
        e.ReportError();
        return 0;
    }
    page.m_aTypes = {typeFileReference};
    COpenSaveArchivio::s_nCurrentType = typeFileReference;
    COpenSaveArchivio::s_lCurrentFolder = folder;
    page.m_bDatabaseButton = false;
    page.m_bFolderLocked = true;
    if (runBrowser(page) == 0)
        return 0;
    const long id = page.m_lResultId;
    // The path uses the name and folder held by the page after the dialog, not the arguments,
    // since the user may have changed the proposed name.
    if (COpenSaveArchivio::InitArchive(page.m_pDatabase, id, page.m_lResultLavoro, typeFileReference,
                                       VArchiviNewPath(page.m_strPath, page.m_strName, typeFileReference), 1, QString(), false))
        return id;
    deleteRow(page.m_pDatabase, id);
    return 0;
}

long VArchiviCreateNew(VdbDatabase *database, const QList<int> &types)
{
    database = VArchiviOpenDatabase(database);
    if (!database)
        return 0;
    CArchivioNewSheet sheet(database, 0, 0);
    // The kinds offered and the types of the save page are limited by the same list.
    sheet.m_new.m_aTypesA = types;
    sheet.m_save.m_aTypes = types;
    if (sheet.DoModal() == VPrompt::IDCANCEL || !sheet.GetId())
        return 0;
    const int type = sheet.GetType();
    if (!usable(type, sheet.GetDatabase()))
        return 0;
    const bool ok = COpenSaveArchivio::InitArchive(sheet.GetDatabase(), sheet.GetId(), sheet.GetLavoro(), type,
                               VArchiviNewPath(sheet.GetPath(), sheet.GetName(), type), 0, sheet.GetModel(), true);
    if (ok)
        return sheet.GetId();
    // A half-made archive is no archive: its row goes too.
    try {
        // The sheet is still alive here, so its own open table removes the row.
        sheet.GetTable().Delete(sheet.GetId(), 0);
    } catch (const VException &e) {
        e.ReportError();
    }
    return 0;
}

VArchivi *VArchiviNew(VdbDatabase *database, long folder, int reference)
{
    if (!VArchiviHaveKinds(msgNoKinds))
        return nullptr;
    database = VArchiviOpenDatabase(database);
    if (!database)
        return nullptr;
    CArchivioNewSheet sheet(database, 0, folder);
    try {
        // The dialog runs inside the try block, so a VException from it is reported and answered
        // with null. No type list is set, so the sheet keeps its own default choice.
        if (sheet.DoModal() == VPrompt::IDCANCEL || !sheet.GetId())
            return nullptr;
    } catch (const VException &e) {
        e.ReportError();
        return nullptr;
    }
    const int type = sheet.GetType();
    if (!usable(type, sheet.GetDatabase()))
        return nullptr;
    std::unique_ptr<VArchivi> archive;
    // Passing the address of the pointer lets InitArchive hand back the archive object, which the
    // other creating functions here do not ask for. Ownership then passes to the caller.
    if (COpenSaveArchivio::InitArchive(sheet.GetDatabase(), sheet.GetId(), sheet.GetLavoro(), type, VArchiviNewPath(sheet.GetPath(), sheet.GetName(), type),
                   reference, sheet.GetModel(), true, &archive))
        return archive.release();
    try {
        sheet.GetTable().Delete(sheet.GetId(), 0);
    } catch (const VException &e) {
        e.ReportError();
    }
    return nullptr;
}

QString VArchiviNewPath(const QString &folder, const QString &name, int type)
{
    // A folder takes the overload with a pointer to the name and a null last argument, so no
    // extension is looked up for it.
    return type == VArchiviTable::typeFolder ? VArchiviMakePath(folder, &name, nullptr)
                                             : VArchiviMakePath(folder, name, VArchiviExtension(type));
}

bool VArchiviSelectModels(int type, QString &model)
{
    // Cleared first, so that a cancel does not leave the caller's earlier model in place.
    model.clear();
    // The sheet runs without a database, and only the model file is read from it.
    CArchivioNewSheet sheet(nullptr, 1, 0);
    sheet.m_new.m_aTypesB = {type};
    if (sheet.DoModal() == VPrompt::IDCANCEL)
        return false;
    model = sheet.GetModel();
    return true;
}
