#include "DemoFramesHost.h"
#include "DemoFrameTable.h"
#include "DemoOptions.h"

#include "VCmdUI.h"
#include "VCommandBars.h"
#include "VCommandKeyFilter.h"
#include "VDockingPaneControl.h"
#include "VDockingPaneFrameManager.h"
#include "VDockingPaneManagerWnd.h"
#include "VDockingPaneSection.h"
#include "VDockingPaneSectionWnd.h"
#include "VMenuResource.h"
#include "VToolBarResource.h"
#include "VArchiviExportWizardDlg.h"
#include "VArchiviImportWizardDlg.h"

#include <QDockWidget>
#include <QMenu>
#include <QMenuBar>

namespace {
// The host's own commands: repair of the layout and the docking lock go to
// the frame in the view area; 49506 tells the host a repair is done.
constexpr int kRepairDone = 49506;
} // namespace

DemoFramesHost::DemoFramesHost(int sectionStyle)
{
    setObjectName(QStringLiteral("DemoFramesHost"));
    // F11/F12 held while choosing a command give its link, as in the program.
    VCommandKeyFilter::Install();
    setWindowTitle(QStringLiteral("Archivio dimostrativo"));
    m_archive = std::make_unique<VDockingPaneFrameManager>();
    m_archive->SetLayoutName(QStringLiteral("Demo"));
    m_pm = std::make_unique<VDockingPaneManagerWnd>(this);

    m_sectionPane = new QDockWidget(QStringLiteral("Sezioni"), this);
    m_sectionPane->setObjectName(QStringLiteral("sections"));
    m_sectionPane->setFeatures(QDockWidget::DockWidgetMovable);
    m_section = VDockingPaneSectionWnd::CreateSection(m_sectionPane, 1000, sectionStyle);
    m_sectionPane->setWidget(dynamic_cast<QWidget *>(m_section->GetSectionWnd()));
    // The section list keeps the whole left side, beside frames docked above.
    setCorner(Qt::TopLeftCorner, Qt::LeftDockWidgetArea);
    setCorner(Qt::BottomLeftCorner, Qt::LeftDockWidgetArea);
    addDockWidget(Qt::LeftDockWidgetArea, m_sectionPane);
    resizeDocks({m_sectionPane}, {200}, Qt::Horizontal);

    auto *bars = new VCommandBars(this);
    QMenu *view = menuBar()->addMenu(QStringLiteral("&Visualizza"));
    view->setObjectName(QStringLiteral("menu-view"));
    VDockingPaneControl *panes = VDockingPaneControl::CreateObject(m_archive.get(), demoframes::Frame(1));
    panes->AddRepair(1);
    panes->Install(view);
    const VMenuResource names(100, {VMenuItem::MakePopup(QStringLiteral("Finestra"), QString(), {
        VMenuItem::MakeCommand(demoframes::DockingLock, QStringLiteral("Blocca accanto")),
        VMenuItem::MakeCommand(demoframes::Repair, QStringLiteral("Ripristina la disposizione"))})});
    bars->AddToolBar(VToolBarResource(100, {demoframes::DockingLock, demoframes::Repair}), QStringLiteral("Finestra"), &names);

    // The library's settings pages, as a program adds them to its options.
    QMenu *tools = menuBar()->addMenu(QStringLiteral("&Strumenti"));
    tools->setObjectName(QStringLiteral("menu-tools"));
    tools->addAction(QStringLiteral("&Opzioni..."), this, [this] { DemoShowOptions(this); })->setObjectName(QStringLiteral("options"));
    // The archive wizards on the current database.
    tools->addAction(QStringLiteral("&Esporta archivi..."), this, [] { VArchiviExportWizard(nullptr); })->setObjectName(QStringLiteral("export"));
    tools->addAction(QStringLiteral("&Importa archivi..."), this, [] { VArchiviImportWizard(nullptr); })->setObjectName(QStringLiteral("import"));

    m_archive->InitFrameManager(nullptr, nullptr, m_section, m_pm.get(), demoframes::Head());
    m_archive->PopulateSection(m_section);
    m_archive->SelectFrame(1);
    resize(1000, 680);
}

DemoFramesHost::~DemoFramesHost()
{
    // Frames go first (saving their layouts), then the pane manager, while
    // every widget still stands.
    m_archive->Close();
    m_pm.reset();
    m_archive.reset();
}

bool DemoFramesHost::OnCmdMsg(int id, VCmdUI *update)
{
    if (id == kRepairDone) {
        if (update)
            update->Enable(true);
        return true;
    }
    if (id == demoframes::ShowSections) {
        if (update)
            update->Enable(true);
        else
            m_sectionPane->show();
        return true;
    }
    return m_pm && m_pm->RouteToActiveFrame(id, update);
}
