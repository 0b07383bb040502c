/*
 * Builds a main window around one archive of a job database. The constructor opens the archive,
 * docks its section list on the left, fills the menus, then hands section and pane manager to the
 * archive, which selects frame 1. From there commands sent to the window are routed through the
 * pane manager to the active frame. Several menu actions keep the database pointer they were
 * given, so the database must outlive the window. The destructor takes the parts down in a fixed
 * order.
 */
#include "DemoCategorieHost.h"
#include "DemoFramesHost.h"
#include "DemoOptions.h"
#include "VArchiviTrovaList.h"
#include "VCapitoliStandardFileDlg.h"
#include "VPrompt.h"
#include "VArchiviExportWizardDlg.h"
#include "VArchiviImportWizardDlg.h"
#include "VArchiviPermissionFile.h"
#include "VArchiviResource.h"
#include "VdbDatabase.h"
#include "VException.h"

#include "VArchivi.h"
#include "VArchiviLeggi.h"
#include "VCategorieStandardFrames.h"
#include "VCategorieStandardGuiInstall.h"
#include "VArchiviImportExport.h"
#include "VArchiviImportExportDlg.h"
#include "VCategorieStandardView.h"
#include "VCommandBars.h"
#include "VDockingPaneControl.h"
#include "VDockingPaneManagerWnd.h"
#include "VDockingPaneSection.h"
#include "VDockingPaneSectionWnd.h"

#include <QDir>
#include <QDockWidget>
#include <QFileDialog>
#include <QMenuBar>
#include <QScreen>

namespace {

// The measurement archive of the job, as far as the categories need it.
class DemoCategorieArchivio : public VArchivi {
public:
    // Covers a host constructor that throws after Open has succeeded: the host's destructor does
    // not run then, but its unique_ptr member is still destroyed and ends here.
    ~DemoCategorieArchivio() override { Close(); }
    // The same value that DemoCategorieStart::Open asks for with [Type]=1 when it looks up the
    // archive id.
    int GetType() override { return 1; }
    int Import(VArchive &, VdbTableMaps *, VProgress *) override { return 0; }
};

} // namespace

DemoCategorieHost::DemoCategorieHost(VdbDatabase *database, long idArchivio)
{
    setObjectName(QStringLiteral("DemoCategorieHost"));
    setWindowTitle(QStringLiteral("Categorie standard"));
    VCategorieStandardGuiInstall();
    // The category file commands choose their file in the library's dialog.
    VArchiviImportExport::SetWindow(VArchiviImportExportDlg::Run);
    // From here on an exception leaves the constructor through the members' own destructors, so a
    // failed Open still releases the archive object.
    m_archive = std::make_unique<DemoCategorieArchivio>();
    if (!m_archive->Open(database, idArchivio, 0))
        V_THROW(VException, QStringLiteral("%1: il computo metrico non si apre / the measurement archive does not open")
                                .arg(database->GetUserText()));
    // The archive shows its categories only with the component on.
    if (!m_archive->IsComponent(VCategorieStandardView::s_nComponent))
        m_archive->ChangeComponent(VCategorieStandardView::s_nComponent);
    m_archive->SetLayoutName(QStringLiteral("DemoCategorie"));
    m_pm = std::make_unique<VDockingPaneManagerWnd>(this);
    auto *sectionPane = new QDockWidget(QStringLiteral("Suddivisioni"), this);
    sectionPane->setObjectName(QStringLiteral("sections"));
    sectionPane->setFeatures(QDockWidget::DockWidgetMovable);
    m_section = VDockingPaneSectionWnd::CreateSection(sectionPane, 1000, -1);
    // GetSectionWnd returns the window by a type other than QWidget; the dynamic cast finds the
    // widget the dock needs and gives null if there is none.
    sectionPane->setWidget(dynamic_cast<QWidget *>(m_section->GetSectionWnd()));
    // Both left corners go to the left area, so the section list keeps the full height and docks
    // at the top or bottom start beside it.
    setCorner(Qt::TopLeftCorner, Qt::LeftDockWidgetArea);
    setCorner(Qt::BottomLeftCorner, Qt::LeftDockWidgetArea);
    addDockWidget(Qt::LeftDockWidgetArea, sectionPane);
    resizeDocks({sectionPane}, {230}, Qt::Horizontal);
    new VCommandBars(this);
    QMenu *view = menuBar()->addMenu(QStringLiteral("&Visualizza"));
    view->setObjectName(QStringLiteral("menu-view"));
    VDockingPaneControl *panes = VDockingPaneControl::CreateObject(m_archive.get(), VCategorieStandardFrames::GetFrameInfo(0));
    panes->AddRepair(1);
    panes->Install(view);
    // The archive wizards on the demo job database.
    QMenu *tools = menuBar()->addMenu(QStringLiteral("&Strumenti"));
    tools->setObjectName(QStringLiteral("menu-tools"));
    // The window is the context object, so the connection ends with it. The database pointer is
    // captured as it stands and must stay valid while the menu can be used.
    tools->addAction(QStringLiteral("&Esporta archivi..."), this, [database] { VArchiviExportWizard(database); })->setObjectName(QStringLiteral("export"));
    tools->addAction(QStringLiteral("&Importa archivi..."), this, [database] { VArchiviImportWizard(database); })->setObjectName(QStringLiteral("import"));
    // The laws and markers summaries, as the suite's modules open them.
    tools->addSeparator();
    tools->addAction(QStringLiteral("Riepilogo &leggi..."), this, [] { VArchiviLeggi(); })->setObjectName(QStringLiteral("leggi"));
    tools->addAction(QStringLiteral("Riepilogo &marcatori..."), this, [] { VArchiviMarcatori(); })->setObjectName(QStringLiteral("marcatori"));
    AddLibraryWindows(tools, database);
    // Section and pane manager are both passed in, so they have to exist by now. The frame manager
    // is set up first, then the list is filled, and only then is a frame chosen.
    m_archive->InitFrameManager(nullptr, nullptr, m_section, m_pm.get(), VCategorieStandardFrames::GetFrameManagerInfo());
    m_archive->PopulateSection(m_section);
    m_archive->SelectFrame(1);
    FitToScreen();
}

// Continues the menu the constructor began. The order of the calls is the order of the entries:
// finder, chapters submenu, rights, options. The last menu, Finestra, goes on the menu bar itself.
void DemoCategorieHost::AddLibraryWindows(QMenu *tools, VdbDatabase *database)
{
    // The library's windows that the suite's modules open from their own
    // menus: the archive finder, the file of the standard chapters and the
    // program's options.
    tools->addSeparator();
    tools->addAction(QStringLiteral("&Trova archivio..."), this, [this, database] { Trova(database); })
        ->setObjectName(QStringLiteral("trova"));
    QMenu *capitoli = tools->addMenu(QStringLiteral("&Capitoli standard"));
    capitoli->setObjectName(QStringLiteral("menu-capitoli"));
    capitoli->addAction(QStringLiteral("&Esporta..."), this, [this, database] {
        // Only a result of 1 is confirmed with a message; any other result ends the command here
        // without one.
        if (VCapitoliStandardFileDlg::Export(database, this) == 1)
            VPrompt::Current().MessageBox(QStringLiteral("Capitoli standard esportati."), VPrompt::MB_ICONINFORMATION);
    })->setObjectName(QStringLiteral("capitoli-esporta"));
    capitoli->addAction(QStringLiteral("&Importa..."), this, [this, database] {
        if (VCapitoliStandardFileDlg::Import(database, this) == 1)
            VPrompt::Current().MessageBox(QStringLiteral("Capitoli standard importati."), VPrompt::MB_ICONINFORMATION);
    })->setObjectName(QStringLiteral("capitoli-importa"));
    AddRights(tools, database);
    tools->addSeparator();
    tools->addAction(QStringLiteral("&Opzioni..."), this, [this] { DemoShowOptions(this); })->setObjectName(QStringLiteral("options"));
    // An archive's frames with the help pane, whose links run commands.
    QMenu *window = menuBar()->addMenu(QStringLiteral("&Finestra"));
    window->setObjectName(QStringLiteral("menu-window"));
    window->addAction(QStringLiteral("Archivio &dimostrativo con la guida..."), this, &DemoCategorieHost::ShowFramesDemo)
        ->setObjectName(QStringLiteral("frames-demo"));
}

// Both entries lead to ExchangeRights, and the flag alone picks the direction: true writes the
// file, false reads it.
void DemoCategorieHost::AddRights(QMenu *tools, VdbDatabase *database)
{
    tools->addSeparator();
    tools->addAction(VArchiviLoadString(15690), this, [this, database] { ExchangeRights(database, true); })
        ->setObjectName(QStringLiteral("diritti-esporta"));
    tools->addAction(VArchiviLoadString(15691), this, [this, database] { ExchangeRights(database, false); })
        ->setObjectName(QStringLiteral("diritti-importa"));
}

// One dialog serves both directions. Its title is the menu entry's own text without the mnemonic
// mark, so a text such as "&Apri" would show as "Apri".
QString DemoCategorieHost::PickRightsFile(bool save)
{
    // The widget dialog of Qt, the same on every desktop.
    QFileDialog dialog(this, QString(VArchiviLoadString(save ? 15690 : 15691)).remove(QLatin1Char('&')));
    dialog.setObjectName(QStringLiteral("rights-file"));
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setNameFilter(VArchiviLoadString(15695));
    dialog.setAcceptMode(save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    // Saving may name a file that does not exist yet; reading accepts only one that does.
    dialog.setFileMode(save ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
    // A name typed without a suffix gets this one when saving: "diritti" becomes "diritti.xml".
    if (save)
        dialog.setDefaultSuffix(QStringLiteral("xml"));
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return {};
    return dialog.selectedFiles().constFirst();
}

// The database kind is tested before the dialog opens, so nobody picks a file for an exchange that
// cannot take place. An empty path means the dialog was cancelled and ends the command without a
// message.
void DemoCategorieHost::ExchangeRights(VdbDatabase *database, bool save)
{
    if (!database->IsServer()) {
        VPrompt::Current().MessageBox(VArchiviLoadString(15692), VPrompt::MB_ICONINFORMATION);
        return;
    }
    const QString path = PickRightsFile(save);
    if (path.isEmpty())
        return;
    // Only VException is turned into a message here; an exception of another type passes through
    // to the caller.
    try {
        // Starts as the plain export text. An import replaces it in either case, an export only
        // when something was left out.
        QString done = VArchiviLoadString(15693);
        if (!save) {
            // The count selects the text: 0 gives 15694, while 3 gives 15696 with the 3 put in its
            // place.
            const int ignored = VArchiviPermissionFile::Import(*database, path);
            done = ignored ? VArchiviLoadString(15696).arg(ignored) : VArchiviLoadString(15694);
        } else {
            // Entries the export left out are named in the message: A and B appear as "A, B" in
            // text 15697.
            const QStringList left = VArchiviPermissionFile::Export(*database, path);
            if (!left.isEmpty())
                done = VArchiviLoadString(15697).arg(left.join(QStringLiteral(", ")));
        }
        VPrompt::Current().MessageBox(done, VPrompt::MB_ICONINFORMATION);
    } catch (const VException &e) {
        e.ReportError(VPrompt::MB_ICONSTOP);
    }
}

// The unique_ptr takes over the archive that the finder returns; null means there is nothing to
// show. The path is read before Close, and the object is deleted when the method returns.
void DemoCategorieHost::Trova(VdbDatabase *database)
{
    // The suite would open the archive in its module's window; the demo
    // names it and lets it go.
    std::unique_ptr<VArchivi> found(VArchiviTrova(database));
    if (!found)
        return;
    VPrompt::Current().MessageBox(QStringLiteral("Archivio trovato: %1").arg(QDir::toNativeSeparators(found->GetPath())), VPrompt::MB_ICONINFORMATION);
    found->Close();
}

void DemoCategorieHost::ShowFramesDemo()
{
    // The QPointer turns null when the window deletes itself on closing, so the next call builds a
    // new one. While the window is still open, the same one is brought to the front.
    if (!m_framesDemo) {
        // Made without a parent, so it is a top-level window of its own and the destructor has to
        // delete it.
        m_framesDemo = new DemoFramesHost;
        m_framesDemo->setAttribute(Qt::WA_DeleteOnClose);
    }
    m_framesDemo->show();
    m_framesDemo->raise();
    m_framesDemo->activateWindow();
}

void DemoCategorieHost::FitToScreen()
{
    // Room for the window manager's frame, which is not known before the
    // window is shown: the whole window, title bar included, stays on screen.
    const QSize frame(16, 48);
    const QScreen *s = screen();
    // The fixed rectangle stands in when the window has no screen to ask.
    const QRect available = s ? s->availableGeometry() : QRect(0, 0, 1366, 768);
    // With 1366 x 768 free, the limit is 1350 x 720, so the window becomes 1300 x 720 and its x is
    // (1366 - 1300 - 16) / 2 = 25. With 1920 x 1080 it keeps 1300 x 740 and x is 302.
    resize(QSize(1300, 740).boundedTo(available.size() - frame));
    move(available.topLeft() + QPoint((available.width() - width() - frame.width()) / 2, 0));
}

// The archive is closed while the pane manager still exists, then the manager goes, then the
// archive object. All of it happens before the QMainWindow base deletes the child widgets.
// Deleting the demo window does nothing if it has already closed, because the QPointer is null by
// then.
DemoCategorieHost::~DemoCategorieHost()
{
    delete m_framesDemo;
    m_archive->Close();
    m_pm.reset();
    m_archive.reset();
}

bool DemoCategorieHost::OnCmdMsg(int id, VCmdUI *update)
{
    // Without a pane manager the command counts as not handled. That is the case early in the
    // constructor and after the destructor has reset it.
    return m_pm && m_pm->RouteToActiveFrame(id, update);
}
