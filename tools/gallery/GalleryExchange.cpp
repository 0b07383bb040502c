// Windows of the archive export and import wizards, on the demo job
// database: every page of both wizards and the name-clash question.
#include "Gallery.h"

#include "CConfSostArchivi.h"
#include "DemoData.h"
#include "VArchiviExportWizardDlg.h"
#include "VArchiviExportWizardDlgDati.h"
#include "VArchiviExportWizardModel.h"
#include "VArchiviImportWizardDlg.h"
#include "VArchiviImportWizardDlgFonte.h"
#include "VArchiviImportWizardDlgSelOrigDB.h"
#include "VWizardButtons.h"

#include "VdbDatabase.h"

#include <QDir>
#include <QLineEdit>
#include <QRadioButton>

namespace {

// Opens the demo job on a new database object that the caller has to free. The windows below pass
// it on to owning(), so the database lasts as long as the wizard that reads it.
VdbDatabase *jobDatabase(GalleryContext &context)
{
    // The destination page shows the user's data bank: name the demo's, so
    // that no current database has to be made (and asked about) first.
    DemoData::WriteBankSettings(context.DemoFolder());
    auto *db = new VdbDatabase;
    db->Open(DemoData::JobFile(context.DemoFolder()));
    return db;
}

// Frees the database through the wizard's destroyed signal, which goes out only after the wizard
// class's own destructor has run, so that destructor can still use the database. The wizard comes
// back with its own type, so the call can wrap the new expression.
template<typename W> W *owning(W *wizard, VdbDatabase *db)
{
    QObject::connect(wizard, &QObject::destroyed, [db] { delete db; });
    return wizard;
}

// Builds the export wizard and presses Next the given number of times: 0 stays on the selection
// tree, 1 reaches the destination, 2 the summary. The pages are reached as a user reaches them,
// each one prepared by the steps before it.
QWidget *exportOn(GalleryContext &context, int steps)
{
    VdbDatabase *db = jobDatabase(context);
    auto *wizard = owning(new VArchiviExportWizardDlg(db), db);
    wizard->Model().m_strDestination = QStringLiteral("/home/mario/Documenti/Esportazioni");
    // A wizard that has not been shown has no current page, and next() does nothing then.
    // restart() enters the first page, so that the loop has a place to start from.
    wizard->restart();
    for (int i = 0; i < steps; ++i)
        wizard->next();
    return wizard;
}

// A folder of export files of the demo job: the price list at the top, the
// other archives in a sub-folder.
QString exportFolder(GalleryContext &context)
{
    const QString folder = QDir(context.DemoFolder()).filePath(QStringLiteral("esportazioni"));
    // The export runs only when the folder is missing, and later windows share its files. An
    // existing folder is taken as it is, so after a change to the demo job it must be removed to
    // get new files.
    if (!QDir(folder).exists()) {
        VdbDatabase db;
        db.Open(DemoData::JobFile(context.DemoFolder()));
        VArchiviExportWizardModel model(&db);
        model.m_strDestination = folder;
        // No wizard drives the model here, so its steps are called by hand: the tree is filled
        // first, then summed up, then written to the destination set above.
        model.FillTree();
        model.Summary();
        model.ExportItems();
        db.Close();
    }
    return folder;
}

// Opens the import wizard with one source chosen and goes on from there. With kind 0, steps 0 to 3
// show the source, the files, the destination and the summary; with kind 3, one step shows the
// database page instead.
QWidget *importOn(GalleryContext &context, int kind, int steps)
{
    VArchiviImportSrcModel::SetInstallFolder(exportFolder(context));
    VdbDatabase *db = jobDatabase(context);
    auto *wizard = owning(new VArchiviImportWizardDlg(db), db);
    wizard->restart();
    // The choice must be made before the first next(), because it decides which page follows. The
    // cast relies on pageFonte being the id of a VArchiviImportWizardDlgFonte page, which is not
    // checked at run time.
    static_cast<VArchiviImportWizardDlgFonte *>(wizard->page(VArchiviImportWizardDlg::pageFonte))->Choice(kind)->setChecked(true);
    for (int i = 0; i < steps; ++i)
        wizard->next();
    return wizard;
}

// The wizard of exportOn() starts on the selection tree, so the page that asks for the kind of
// export is put into a plain QWizard here, with a model made just for it.
GalleryRegistrar exportDati({QStringLiteral("export-wizard-kind"), QSize(640, 520), {"archivi", "lavori"}, [](GalleryContext &context) -> QWidget * {
                                 VdbDatabase *db = jobDatabase(context);
                                 auto *wizard = owning(new QWizard, db);
                                 wizard->setWindowTitle(QStringLiteral("Esportazione archivi"));
                                 wizard->setWizardStyle(QWizard::ModernStyle);
                                 VWizardButtonTexts(*wizard);
                                 auto *model = new VArchiviExportWizardModel(db);
                                 QObject::connect(wizard, &QObject::destroyed, [model] { delete model; });
                                 wizard->addPage(new VArchiviExportWizardDlgDati(*model));
                                 // An empty page after the real one: without it the first page
                                 // would be the last, and QWizard would offer Finish in place of
                                 // Next.
                                 wizard->addPage(new QWizardPage);
                                 return wizard;
                             }});

GalleryRegistrar exportSelect({QStringLiteral("export-wizard-select"), QSize(640, 520), {"tree", "selectAll", "deselectAll"},
                               [](GalleryContext &context) { return exportOn(context, 0); }});
GalleryRegistrar exportDest({QStringLiteral("export-wizard-dest"), QSize(640, 520), {"folder", "browse", "linked", "keepTree"},
                             [](GalleryContext &context) { return exportOn(context, 1); }});
GalleryRegistrar exportSummary({QStringLiteral("export-wizard-summary"), QSize(640, 520), {"dest", "list"},
                                [](GalleryContext &context) { return exportOn(context, 2); }});

GalleryRegistrar importFonte({QStringLiteral("import-wizard-source"), QSize(680, 540), {"files", "web", "downloads", "banche", "tutti"},
                              [](GalleryContext &context) { return importOn(context, 0, 0); }});
GalleryRegistrar importSrc({QStringLiteral("import-wizard-files"), QSize(680, 540), {"tree", "browse", "selectAll", "deselectAll"},
                            [](GalleryContext &context) { return importOn(context, 0, 1); }});
GalleryRegistrar importDest({QStringLiteral("import-wizard-dest"), QSize(680, 540), {"tree", "path", "recreate"},
                             [](GalleryContext &context) { return importOn(context, 0, 2); }});
GalleryRegistrar importRiep({QStringLiteral("import-wizard-summary"), QSize(680, 540), {"dest", "list"},
                             [](GalleryContext &context) { return importOn(context, 0, 3); }});
GalleryRegistrar importOrigDB({QStringLiteral("import-wizard-database"), QSize(680, 540), {"path", "browse"},
                               [](GalleryContext &context) { return importOn(context, 3, 1); }});
// importOn() only presses Next, which is not enough here: the database page has to be given a file
// before the tree of its data banks can be shown.
GalleryRegistrar importBanche({QStringLiteral("import-wizard-banks"), QSize(680, 540), {"tree", "selectAll", "deselectAll"},
                               [](GalleryContext &context) -> QWidget * {
                                   VdbDatabase *db = jobDatabase(context);
                                   auto *wizard = owning(new VArchiviImportWizardDlg(db), db);
                                   wizard->restart();
                                   static_cast<VArchiviImportWizardDlgFonte *>(wizard->page(VArchiviImportWizardDlg::pageFonte))
                                       ->Choice(3)
                                       ->setChecked(true);
                                   wizard->next();
                                   auto *orig = static_cast<VArchiviImportWizardDlgSelOrigDB *>(wizard->page(VArchiviImportWizardDlg::pageSelOrigDB));
                                   // The path is set and the source opened before the second
                                   // next(), so that the page after it has a source to list.
                                   orig->Path()->setText(DemoData::BankFile(context.DemoFolder(), 1));
                                   orig->OpenSource();
                                   wizard->next();
                                   return wizard;
                               }});

// The question is built on its own with a sample name, so no import has to run into a real clash.
GalleryRegistrar conflict({QStringLiteral("import-name-clash"), QSize(), {"name", "rename", "always", "skip", "stop"},
                           [](GalleryContext &) -> QWidget * {
                               return new CConfSostArchivi(QStringLiteral("Elenco prezzi del lavoro"), QString(), 0);
                           }});

} // namespace
