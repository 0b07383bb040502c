// Windows of the archive browser: the page in each of its modes over the
// demo job database, and the new-archive sheet with its type bar and models.
#include "Gallery.h"

#include "CArchivioNewSheet.h"
#include "CArchivioNewSheetDlg.h"
#include "CNewPage.h"
#include "COpenSaveArchivio.h"
#include "COpenSaveArchivioDlg.h"
#include "DemoData.h"
#include "DemoModels.h"
#include "VPromptHeadless.h"
#include "VdbDatabase.h"

#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QListView>

namespace {

// The demo job database, open for as long as the window lives.
VdbDatabase *browserDatabase(GalleryContext &context)
{
    // The caller owns the returned database and has to delete it after the window that uses it.
    // Each call gives a separate object on the same demo job file, so closing one window leaves
    // the others' databases open.
    auto *db = new VdbDatabase;
    db->Open(DemoData::JobFile(context.DemoFolder()));
    return db;
}

long browserId(VdbDatabase *db, const QString &name)
{
    // Starts at 0, the same value browserWindow uses as the folder of a window that is not in a
    // job.
    long id = 0;
    db->Lookup(id, QStringLiteral("[Id]"), QStringLiteral("[Dedezov]"), QStringLiteral("[Name]=?"), {name});
    return id;
}

// A browser window of the mode; the job's folder for `inJob`.
QWidget *browserWindow(GalleryContext &context, unsigned mode, const QList<int> &types, bool inJob, int view,
                       const QString &name = QString())
{
    VdbDatabase *db = browserDatabase(context);
    // The current folder, type and sort column are static members, shared between browser windows.
    // They are set here before the page and the dialog are built, so that this window does not
    // start from what an earlier one left behind.
    COpenSaveArchivio::s_lCurrentFolder = inJob ? browserId(db, QStringLiteral("Ristrutturazione scuola di via Verdi")) : 0;
    // A single type becomes the current one, while none or several give 255: {1} gives 1, {4, 7}
    // and {} both give 255.
    COpenSaveArchivio::s_nCurrentType = types.size() == 1 ? static_cast<unsigned char>(types.first()) : 255;
    COpenSaveArchivio::s_nSortColumn = -1;
    auto *page = new COpenSaveArchivio(mode, db);
    page->m_aTypes = types;
    page->m_strName = name;
    auto *dlg = new COpenSaveArchivioDlg(*page);
    dlg->SetViewStyle(view, false);
    // QObject emits destroyed from its own destructor, after the dialog's destructor body has run,
    // so the page and database outlive the dialog's code. The page goes first because it was built
    // on the database.
    QObject::connect(dlg, &QObject::destroyed, [page, db] {
        delete page;
        delete db;
    });
    return dlg;
}

QWidget *sheetWindow(GalleryContext &context, bool savePage)
{
    // Builds the sheet on its model page and, with savePage, moves it on to the save page. The
    // folder and type are static members of the browser, so they are set before the sheet is
    // constructed.
    VdbDatabase *db = browserDatabase(context);
    COpenSaveArchivio::s_lCurrentFolder = browserId(db, QStringLiteral("Ristrutturazione scuola di via Verdi"));
    COpenSaveArchivio::s_nCurrentType = 4;
    auto *sheet = new CArchivioNewSheet(db, 0, 0);
    const QString models = DemoModels::Folder(context.DemoFolder());
    auto *dlg = new CArchivioNewSheetDlg(*sheet, nullptr, &models);
    // Same order as in browserWindow: the dialog ends first, then the sheet it was built from,
    // then the database under the sheet.
    QObject::connect(dlg, &QObject::destroyed, [sheet, db] {
        delete sheet;
        delete db;
    });
    // Into the specifications' folder, the model selected.
    CNewPage *page = dlg->ModelPage();
    QListView *list = page->List();
    // Opening row 0 changes what the list holds, so the list is refilled and its row count asked
    // again before a row is selected. An empty model list, or an empty folder behind row 0, just
    // leaves nothing selected.
    if (list->model()->rowCount() > 0) {
        page->Page().OnDoubleClick(0);
        page->FillList();
        if (list->model()->rowCount() > 0)
            list->setCurrentIndex(list->model()->index(0, 0));
    }
    // With savePage false, Next is not called and the sheet is returned on its model page. The
    // save page is touched only once Next has answered true.
    if (savePage && dlg->Next()) {
        dlg->SavePage()->SetViewStyle(1, false);
        dlg->SavePage()->NameEdit()->setText(QStringLiteral("Capitolato della palestra"));
    }
    return dlg;
}

GalleryRegistrar open({QStringLiteral("archivi-browser-open"), QSize(620, 400), {"lookIn", "list", "name", "type", "IDOK"},
                       [](GalleryContext &c) { return browserWindow(c, COpenSaveArchivio::ModeOpen, {}, false, 0); }});
GalleryRegistrar save({QStringLiteral("archivi-browser-save"), QSize(620, 400), {"lookIn", "details", "name", "nameMenu"},
                       [](GalleryContext &c) {
                           // Type 1 in the job's folder, with view 1 and the name already filled
                           // in. The single type also becomes the current one.
                           return browserWindow(c, COpenSaveArchivio::ModeSave, {1}, true, 1, QStringLiteral("Computo variante"));
                       }});
GalleryRegistrar select({QStringLiteral("archivi-browser-select"), QSize(620, 400), {"details", "type"},
                         [](GalleryContext &c) { return browserWindow(c, COpenSaveArchivio::ModeSelect, {4, 7}, true, 1); }});
GalleryRegistrar selectCreate({QStringLiteral("archivi-browser-select-create"), QSize(620, 400), {"list", "nameMenu"},
                               [](GalleryContext &c) {
                                   return browserWindow(c, COpenSaveArchivio::ModeSelectCreate, {4}, true, 0);
                               }});
// A database whose catalogue cannot be read (a file without it): the list's
// place says why, with the button that reads it again.
GalleryRegistrar unreadable({QStringLiteral("archivi-browser-unreadable"), QSize(620, 400), {"tableError", "retry", "lookIn"},
                             [](GalleryContext &c) {
                                 const QString path = QDir(c.DemoFolder()).filePath(QStringLiteral("senza-catalogo.db"));
                                 // The demo folder is shared by the windows of one context, so a
                                 // file left by an earlier build of this window is removed before
                                 // Create makes it anew.
                                 QFile::remove(path);
                                 auto *db = new VdbDatabase;
                                 db->Create(path);
                                 // browserWindow is not used here because it opens the demo job
                                 // database, so the same three static members are set by hand.
                                 COpenSaveArchivio::s_lCurrentFolder = 0;
                                 COpenSaveArchivio::s_nCurrentType = 255;
                                 COpenSaveArchivio::s_nSortColumn = -1;
                                 auto *page = new COpenSaveArchivio(COpenSaveArchivio::ModeOpen, db);
                                 // The box that says it first goes to the log: the picture is the list's place.
                                 VPromptHeadless quiet;
                                 // Install returns the prompt it replaces. The quiet one is a
                                 // local of this lambda, so the previous prompt has to be put back
                                 // before the lambda returns, or a pointer to a dead object would
                                 // stay installed. The swap covers just the dialog's constructor.
                                 VPrompt *previous = VPrompt::Install(&quiet);
                                 auto *dlg = new COpenSaveArchivioDlg(*page);
                                 VPrompt::Install(previous);
                                 QObject::connect(dlg, &QObject::destroyed, [page, db] {
                                     delete page;
                                     delete db;
                                 });
                                 return static_cast<QWidget *>(dlg);
                             }});
GalleryRegistrar sheet({QStringLiteral("archivi-new-sheet"), QSize(720, 460), {"bar", "models", "folders", "next"},
                        [](GalleryContext &c) { return sheetWindow(c, false); }});
GalleryRegistrar sheetSave({QStringLiteral("archivi-new-sheet-save"), QSize(720, 460), {"details", "name", "finish"},
                            [](GalleryContext &c) { return sheetWindow(c, true); }});

} // namespace

#include "VArchiviTrovaDlg.h"
#include "VArchiviTrovaList.h"

namespace {
GalleryRegistrar find({QStringLiteral("archivi-find"), QSize(), {"name", "type", "list", "IDOK"}, [](GalleryContext &c) {
                           VdbDatabase *db = browserDatabase(c);
                           auto *logic = new VArchiviTrovaList(db);
                           auto *dlg = new VArchiviTrovaDlg(*logic);
                           // The search logic was built on the database, so it is deleted before
                           // it, and both after the dialog that refers to them.
                           QObject::connect(dlg, &QObject::destroyed, [logic, db] {
                               delete logic;
                               delete db;
                           });
                           // The name goes into the edit before the search is started, which is
                           // done by a direct call in place of a click.
                           dlg->NameEdit()->setText(QStringLiteral("*lavoro*"));
                           dlg->OnSearch();
                           return static_cast<QWidget *>(dlg);
                       }});
} // namespace
