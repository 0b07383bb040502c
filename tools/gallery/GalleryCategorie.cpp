// Windows of the standard categories: the frame of a subdivision with its
// category grid, attribute pane and filter pane, and the renumbering
// dialog, over the categories of the demo job; the DM 143/2013 work column
// and filter tree over a list of works.
#include "Gallery.h"
#include "GalleryImportExport.h"

#include "DemoCategorieHost.h"
#include "DemoData.h"
#include "VCategorieStandardAttributiSelTypeDialog.h"
#include "DemoOpereDM14313.h"
#include "DemoRigheCategorie.h"
#include "VArchivi.h"
#include "VArchiviImportExport.h"
#include "VArchiviResource.h"
#include "VCategorieStandardCodDlg.h"
#include "VCategorieStandardFrames.h"
#include "VCategorieStandardImport.h"
#include "VCategorieStandardNomiDefDlg.h"
#include "VCategorieStandardView.h"
#include "VCategorieStandardViewWnd.h"
#include "VFilterView.h"
#include "VFilterViewModel.h"
#include "VPromptMessageBox.h"

#include "VdbDatabase.h"

#include <QHeaderView>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QVBoxLayout>

namespace {

// The demo job's database, open before the host that shows it.
struct JobDatabaseHolder {
    explicit JobDatabaseHolder(GalleryContext &context) { m_job.Open(DemoData::JobFile(context.DemoFolder())); }
    long MeasurementArchive()
    {
        long id = 0;
        m_job.Lookup(id, QStringLiteral("[Id]"), QStringLiteral("[Dedezov]"), QStringLiteral("[Type]=1"));
        return id;
    }
    VdbDatabase m_job;
};

// The frame of the first subdivision, every category shown and a pertinent
// one current, so that the attribute pane shows its values.
class CategorieHost : private JobDatabaseHolder, public DemoCategorieHost {
public:
    explicit CategorieHost(GalleryContext &context)
        : JobDatabaseHolder(context), DemoCategorieHost(&m_job, MeasurementArchive())
    {
        if (VCategorieStandardView *view = VCategorieStandardView::GetView(GetArchive(), 0)) {
            view->RowExpandAll(1);
            for (int row = 1; row <= view->RowGetCount(); ++row)
                if (view->CellGetText(row, view->ColFind(VCategorieStandardView::ColCodice)) == QLatin1String("02.01"))
                    view->MoveFocus(row, view->ColFind(VCategorieStandardView::ColCodice));
        }
    }
};

// The renumbering dialog of the first subdivision, with a pattern typed.
class CodDialog : private JobDatabaseHolder, public QWidget {
public:
    explicit CodDialog(GalleryContext &context) : JobDatabaseHolder(context), m_host(&m_job, MeasurementArchive())
    {
        VCategorieStandardView *view = VCategorieStandardView::GetView(m_host.GetArchive(), 0);
        m_dialog = new VCategorieStandardCodDlg(view, this);
        m_dialog->GetCod().Rows()[0].pattern = QStringLiteral("\"C\"01");
        m_dialog->setWindowFlags(Qt::Widget);
        auto *layout = new QVBoxLayout(this);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->addWidget(m_dialog);
    }

private:
    DemoCategorieHost m_host;
    VCategorieStandardCodDlg *m_dialog;
};

// At the size the program opens it on a 1366 x 768 screen, with room for a
// title bar.
GalleryRegistrar frame({QStringLiteral("categorie-frame"), QSize(1300, 720),
                        {"VCategorieStandard1View", "VCategorieStandardAttributi1View", "filterView", "sections"},
                        [](GalleryContext &context) -> QWidget * { return new CategorieHost(context); }});

// The header menu of the code column: renumbering and the code filter.
GalleryRegistrar headCodice({QStringLiteral("categorie-menu-codice"), QSize(), {"cmd49134", "cmd32798", "cmd32800"},
                             [](GalleryContext &context) -> QWidget * {
                                 auto *host = new CategorieHost(context);
                                 auto *window = dynamic_cast<VCategorieStandardViewWnd *>(host->GetArchive()->GetView(
                                     VCategorieStandardFrames::GetFrameInfo(0), VCategorieStandardFrames::GetViewClass(0)));
                                 QMenu *popup = window->CreateHeadMenu(
                                     window->GetView()->ColFind(VCategorieStandardView::ColCodice), nullptr);
                                 // The frame lives as long as the menu.
                                 host->setParent(popup);
                                 host->hide();
                                 return popup;
                             }});

// The demo's "Strumenti" menu: the library's windows the suite's modules
// open, each one entry, and the rights of the job as a file.
GalleryRegistrar demoTools({QStringLiteral("categorie-demo-strumenti"), QSize(),
                            {"export", "import", "leggi", "marcatori", "trova", "menu-capitoli", "diritti-esporta",
                             "diritti-importa", "options"},
                            [](GalleryContext &context) -> QWidget * {
                                auto *host = new CategorieHost(context);
                                auto *tools = host->menuBar()->findChild<QMenu *>(QStringLiteral("menu-tools"));
                                // The menu's owner goes with it.
                                tools->setParent(nullptr, tools->windowFlags());
                                host->setParent(tools);
                                host->hide();
                                return tools;
                            }});

// What the rights entries of that menu say on a file database.
GalleryRegistrar rightsOnServer({QStringLiteral("categorie-demo-diritti-solo-server"), QSize(), {"IDOK"},
                                 [](GalleryContext &) -> QWidget * {
                                     return VPromptMessageBox::CreateBox(VArchiviLoadString(15692), VPrompt::MB_ICONINFORMATION);
                                 }});

// The paste of a category whose code the subdivision already uses, and the
// end of the bulk change of descriptions.
GalleryRegistrar pasteCode({QStringLiteral("categorie-incolla-codice-usato"), QSize(), {"IDYES", "IDNO"},
                            [](GalleryContext &) -> QWidget * {
                                return VPromptMessageBox::CreateBox(VArchiviLoadString(16184).arg(QStringLiteral("01.02, 02.01")),
                                                                    VPrompt::MB_YESNO | VPrompt::MB_ICONQUESTION | VPrompt::MB_DEFBUTTON2);
                            }});
GalleryRegistrar textsChanged({QStringLiteral("categorie-testi-modificati"), QSize(), {"IDOK"}, [](GalleryContext &) -> QWidget * {
                                   return VPromptMessageBox::CreateBox(VArchiviLoadString(16183).arg(9), VPrompt::MB_ICONINFORMATION);
                               }});

GalleryRegistrar cod({QStringLiteral("categorie-ricodifica"), QSize(600, 320), {"VCategorieStandardCodDlg", "grid", "all"},
                      [](GalleryContext &context) -> QWidget * { return new CodDialog(context); }});

// The names of the twenty subdivisions of the demo job.
class NomiDialog : private JobDatabaseHolder, public QWidget {
public:
    explicit NomiDialog(GalleryContext &context) : JobDatabaseHolder(context), m_host(&m_job, MeasurementArchive())
    {
        auto *dialog = new VCategorieStandardNomiDefDlg(m_host.GetArchive(), this);
        dialog->setWindowFlags(Qt::Widget);
        auto *layout = new QVBoxLayout(this);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->addWidget(dialog);
    }
    // What the window shows goes before the archive it works on.
    ~NomiDialog() override { qDeleteAll(findChildren<QWidget *>(QString(), Qt::FindDirectChildrenOnly)); }

private:
    DemoCategorieHost m_host;
};

// The import from the outside database, on a pertinent current category.
class ImportDialog : private JobDatabaseHolder, public QWidget {
public:
    explicit ImportDialog(GalleryContext &context) : JobDatabaseHolder(context), m_host(&m_job, MeasurementArchive())
    {
        VCategorieStandardView *view = VCategorieStandardView::GetView(m_host.GetArchive(), 0);
        view->RowExpandAll(1);
        const int code = view->ColFind(VCategorieStandardView::ColCodice);
        for (int row = 1; row <= view->RowGetCount(); ++row)
            if (view->CellGetText(row, code) == QLatin1String("02.01"))
                view->MoveFocus(row, code);
        auto *dialog = new VCategorieStandardImport(*view, this);
        dialog->setWindowFlags(Qt::Widget);
        auto *layout = new QVBoxLayout(this);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->addWidget(dialog);
    }
    // What the window shows goes before the archive it works on.
    ~ImportDialog() override { qDeleteAll(findChildren<QWidget *>(QString(), Qt::FindDirectChildrenOnly)); }

private:
    DemoCategorieHost m_host;
};

GalleryRegistrar import({QStringLiteral("categorie-importa"), QSize(460, 190), {"VCategorieStandardImport", "buttons"},
                         [](GalleryContext &context) -> QWidget * { return new ImportDialog(context); }});

// Rows of the archive that name a category, filtered by the archive's
// category tree with the partitions ticked.
class RigheCategorie : private JobDatabaseHolder, public QWidget {
public:
    explicit RigheCategorie(GalleryContext &context) : JobDatabaseHolder(context), m_host(&m_job, MeasurementArchive())
    {
        auto *demo = new DemoRigheCategorie(m_host.GetArchive(), this);
        VCategorieStandardFilter &filter = demo->GetFilter();
        long id = 0;
        m_job.Lookup(id, QStringLiteral("[Id]"), QStringLiteral("[CategorieStandard]"), QStringLiteral("[Codice]='02.01'"));
        const VFilterNode node = filter.GetRecordNode(qint32(id));
        demo->GetPane()->GetModel()->SetCheck(node, 1);
        filter.OnButtonChanged(node);
        auto *layout = new QVBoxLayout(this);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->addWidget(demo);
    }
    // What the window shows goes before the archive it works on.
    ~RigheCategorie() override { qDeleteAll(findChildren<QWidget *>(QString(), Qt::FindDirectChildrenOnly)); }

private:
    DemoCategorieHost m_host;
};

GalleryRegistrar righe({QStringLiteral("categorie-filtro-righe"), QSize(900, 360), {"righeCategorie", "filterView", "grid"},
                        [](GalleryContext &context) -> QWidget * { return new RigheCategorie(context); }});

// The data type of a list attribute with its choices.
GalleryRegistrar tipo({QStringLiteral("categorie-tipo-attributo"), QSize(480, 420),
                       {"VCategorieStandardAttributiSelTypeDialog", "grid", "buttons"}, [](GalleryContext &) -> QWidget * {
                           auto *dialog = new VCategorieStandardAttributiSelTypeDialog;
                           dialog->SetData(4, {QString(),
                                               {{1, QStringLiteral("A"), QStringLiteral("Ordinaria"), 1.0},
                                                {2, QStringLiteral("B"), QStringLiteral("Difficile"), 1.3},
                                                {3, QStringLiteral("C"), QStringLiteral("Molto difficile"), 1.6}}});
                           return dialog;
                       }});

// The file of an attribute export, chosen in the library's import/export
// dialog with the attribute files' entries.
GalleryRegistrar fileAttributi({QStringLiteral("categorie-file-attributi"), QSize(760, 460),
                                {"fileTypeCombo", "fileNameEdit"}, [](GalleryContext &context) -> QWidget * {
                                    static VArchiviImportExport logic(0, nullptr);
                                    static bool filled = false;
                                    if (!filled) {
                                        const VResourceLanguage &res = VArchiviResource();
                                        logic.AddTypes(1, res.LoadString(15314), res.LoadString(15313));
                                        filled = true;
                                    }
                                    return GalleryImportExportDialog(logic, context.DemoFolder());
                                }});

GalleryRegistrar nomi({QStringLiteral("categorie-nomi"), QSize(500, 560), {"VCategorieStandardNomiDefDlg", "grid", "buttons"},
                       [](GalleryContext &context) -> QWidget * { return new NomiDialog(context); }});

// Works of a job with their DM 143/2013 work; the pane's tree opened on
// the plants, whose ticked works the grid keeps.
GalleryRegistrar dm({QStringLiteral("categorie-dm14313"), QSize(1100, 520), {"opereDM", "filterView", "grid"},
                     [](GalleryContext &) -> QWidget * {
                         auto *demo = new DemoOpereDM14313;
                         VCategorieDM14313Filter &filter = demo->GetFilter();
                         VFilterViewModel *pane = demo->GetPane()->GetModel();
                         const VFilterNode plants = filter.GetItem(42);
                         pane->Expand(plants, true, true);
                         pane->SetCheck(plants, 1);
                         filter.OnButtonChanged(plants);
                         return demo;
                     }});

} // namespace
