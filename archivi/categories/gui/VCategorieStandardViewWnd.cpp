/*
 * Hosts one subdivision's category grid and connects it to the filter pane, the attribute pane and
 * the command route. The frame's create message finds the archive and the two panes and passes
 * them to Attach; the show message loads the rows. Commands arrive through OnCmdMsg, either to run
 * or, with an update object, to set the state of their menu item. The filters shown in the panes
 * and header menus are those of the member view, so each place works on the same criteria.
 */
#include "VCategorieStandardViewWnd.h"
#include "VCategorieStandardAttributiViewWnd.h"
#include "VCategorieStandardCodDlg.h"
#include "VCategorieStandardFrames.h"
#include "VCategorieStandardImport.h"
#include "VCategorieStandardNomiDefDlg.h"

#include "VArchivi.h"
#include "VArchiviImportExport.h"
#include "VArchiviResource.h"
#include "VArchiviStartup.h"
#include "VDockingPaneFrameModel.h"
#include "VFilterView.h"
#include "VFilterViewModel.h"
#include "VGridView.h"

#include "VCmdRouter.h"
#include "VCmdUI.h"
#include "VEditorChange.h"
#include "VMenu.h"
#include "VPrompt.h"

#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QWidgetAction>

#include <memory>
#include <QVBoxLayout>

namespace {
constexpr int kTxtExtension = 16160;
constexpr int kTxtFilter = 16161;
constexpr int kTxtTestiCambiati = 16183;
} // namespace

QString VCategorieStandardViewWnd::ChooseFile(int open)
{
    const VResourceLanguage &res = VArchiviResource();
    return VArchiviImportExport::ChooseFile(open, res.LoadString(kTxtFilter), res.LoadString(kTxtExtension), this);
}

VCategorieStandardViewWnd::VCategorieStandardViewWnd(unsigned char n, QWidget *parent) : QWidget(parent), m_view(n)
{
    setObjectName(QStringLiteral("VCategorieStandard%1View").arg(n + 1));
    // The property carries the address of a member, so it is valid only as long as this window
    // exists.
    setProperty("VCategorieStandardView", QVariant::fromValue<void *>(&m_view));
    m_caption = new QLabel(this);
    m_caption->setObjectName(QStringLiteral("filterCaption"));
    m_caption->setVisible(false);
    m_grid = new VGridView(&m_view, this);
    m_grid->setObjectName(QStringLiteral("grid"));
    // Tab walks the cells of a row, as a new category is typed.
    m_grid->setTabKeyNavigation(true);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(m_caption);
    layout->addWidget(m_grid, 1);
    setFocusProxy(m_grid);
    // The code and description columns bring their own header menus.
    QHeaderView *header = m_grid->header();
    // The grid's own handler is dropped first; otherwise one right click would open its menu
    // besides the one made below.
    disconnect(header, &QHeaderView::customContextMenuRequested, m_grid, nullptr);
    connect(header, &QHeaderView::customContextMenuRequested, this, [this, header](const QPoint &pos) {
        // exec blocks until the menu closes, and the menu is deleted when this handler ends, so
        // the chosen action is still alive when it is used. A click beyond the last column gives
        // index -1, which CreateHeadMenu accepts.
        std::unique_ptr<QMenu> menu(CreateHeadMenu(header->logicalIndexAt(pos), this));
        QAction *chosen = menu->exec(header->mapToGlobal(pos));
        // The grid's own entries run themselves; ours go the command route.
        if (chosen && menu->objectName() == QLatin1String("VMenu") && VCmdRouter::CommandId(chosen))
            VCmdRouter::Execute(this, VCmdRouter::CommandId(chosen));
    });
}

VCategorieStandardViewWnd::~VCategorieStandardViewWnd()
{
    // The pane holds this window as its site, so the link is cut while the window still exists. If
    // the pane went first, the guarded pointer is already null.
    if (m_filters)
        m_filters->SetSite(nullptr);
}

void VCategorieStandardViewWnd::Attach(VArchivi *archive, VFilterView *filters,
                                       VCategorieStandardAttributiViewWnd *attributi)
{
    m_view.Create(archive);
    m_grid->ApplyColumns();
    m_attributi = attributi;
    if (attributi) {
        attributi->Attach(archive);
        // The callback tests the pointer at each call, because the pane can be gone while the view
        // still reports categories.
        m_view.SetCategoriaSite([this](long id, const QString &code, const QString &text, double importo) {
            if (m_attributi)
                m_attributi->SetCategoria(id, code, text, importo);
        });
    }
    m_filters = filters;
    if (!filters)
        return;
    filters->SetSite(this);
    // The first argument counts from 1 and the title index from 0: the code filter is item 2 with
    // title 1.
    filters->Add(1, &m_view.GetFilterPertinenza(), VCategorieStandardView::GetFilterTitle(0));
    filters->Add(2, &m_view.GetFilterCodice(), VCategorieStandardView::GetFilterTitle(1));
    filters->Add(3, &m_view.GetFilterDescrizione(), VCategorieStandardView::GetFilterTitle(2));
}

void VCategorieStandardViewWnd::Requery()
{
    m_view.Requery();
    m_grid->ApplyColumns();
    ShowCaption();
}

void VCategorieStandardViewWnd::ShowCaption()
{
    // A caption that is blank after trimming hides the label, which then takes no height in the
    // layout.
    const QString caption = m_view.GetFilterCaption().trimmed();
    m_caption->setText(caption);
    m_caption->setVisible(!caption.isEmpty());
}

long VCategorieStandardViewWnd::OnFrameMessage(unsigned message, long, void *lParam)
{
    if (message == VArchiviStartup::s_msgCreate) {
        auto *frame = static_cast<VDockingPaneFrameModel *>(lParam);
        VDockingPaneFrameManager *manager = frame ? frame->GetFrameManager() : nullptr;
        const unsigned char n = m_view.GetSuddivisione();
        VArchivi *archive = nullptr;
        if (manager) {
            // The archive is first sought in the data kept for this subdivision's frame. Failing
            // that, the manager itself may be the archive, since VArchivi is a frame manager; the
            // cast gives null for a manager of another kind.
            archive = static_cast<VArchivi *>(manager->GetFrameData(VCategorieStandardFrames::GetFrameInfo(n)));
            if (!archive)
                archive = dynamic_cast<VArchivi *>(manager);
        }
        // The casts turn a window of another type into null, and Attach works without either pane.
        auto *filters = qobject_cast<VFilterView *>(VCategorieStandardFrames::GetFilterWindow(archive, n));
        auto *attributi = dynamic_cast<VCategorieStandardAttributiViewWnd *>(
            VCategorieStandardFrames::GetAttributiWindow(archive, n));
        Attach(archive, filters, attributi);
        if (frame)
            frame->SetTitle(VCategorieStandardFrames::GetViewClass(n), m_view.GetPaneCaption());
        return 0;
    }
    if (message == VArchiviStartup::s_msgShow)
        Requery();
    return 0;
}

// True means that the id belongs to this window, whether the call ran the command or only asked
// for its state; an unknown id gives false.
bool VCategorieStandardViewWnd::OnCmdMsg(int id, VCmdUI *update)
{
    using namespace VCategorieStandardFrames;
    switch (id) {
    case VFilterViewModel::CmdFilterUpdate:
        if (!update) {
            m_view.ApplyFilters();
            ShowCaption();
        }
        return true;
    // Showing the filters takes the full Requery, which applies the columns again too, whereas a
    // changed filter only needs ApplyFilters and the caption.
    case VFilterViewModel::CmdFiltersShown:
        if (!update)
            Requery();
        return true;
    case CmdRicodifica:
    case CmdImportaFile:
        if (update)
            update->Enable(m_view.CanCommand());
        else if (id == CmdRicodifica)
            Ricodifica();
        else
            ImportaFile();
        return true;
    case CmdNomiCategorie:
    case CmdImporta:
        if (update)
            update->Enable(m_view.CanCommand());
        else if (id == CmdImporta)
            Importa();
        else
            NomiCategorie();
        return true;
    case CmdRtfFormatAll:
        if (update)
            update->Enable(m_view.CanCommand());
        else
            RtfFormatAllFont();
        return true;
    case CmdVisualizzaFormule:
        if (update) {
            // The formulas belong to the attribute pane, so the item is enabled only with one.
            // SetCheck is called without a pane as well, hence the second null test.
            update->Enable(m_attributi != nullptr);
            update->SetCheck(m_attributi && m_attributi->GetView()->IsShowFormulas() ? 1 : 0);
        } else {
            VisualizzaFormule();
        }
        return true;
    case CmdEsporta:
        // Export asks only for an archive, while the import from a file asks for CanCommand too.
        if (update)
            update->Enable(m_view.GetArchivi() != nullptr);
        else
            EsportaFile();
        return true;
    default:
        return false;
    }
}

void VCategorieStandardViewWnd::Ricodifica()
{
    // OnCmdMsg tests CanCommand only when asked for the item's state, so a command that is run
    // directly is tested here.
    if (!m_view.CanCommand())
        return;
    VCategorieStandardCodDlg dialog(&m_view, this);
    dialog.exec();
    // The dialog queries the view itself on OK; here only the columns are applied to the grid,
    // after a cancel too.
    m_grid->ApplyColumns();
}

void VCategorieStandardViewWnd::NomiCategorie()
{
    if (!m_view.CanCommand())
        return;
    VCategorieStandardNomiDefDlg dialog(m_view.GetArchivi(), this);
    dialog.exec();
}

void VCategorieStandardViewWnd::Importa()
{
    if (!m_view.CanCommand())
        return;
    VCategorieStandardImport dialog(m_view, this);
    dialog.exec();
}

void VCategorieStandardViewWnd::EsportaFile()
{
    VArchivi *archive = m_view.GetArchivi();
    if (!archive)
        return;
    const QString path = ChooseFile(0);
    if (!path.isEmpty())
        VCategorieStandardTable::ExportFile(archive->GetDatabase(), path, archive->GetId());
}

void VCategorieStandardViewWnd::ImportaFile()
{
    VArchivi *archive = m_view.GetArchivi();
    if (!archive || !m_view.CanCommand())
        return;
    const QString path = ChooseFile(1);
    if (path.isEmpty())
        return;
    // A result of zero leaves the rows on show as they are, without a new query.
    if (VCategorieStandardTable::ImportFile(archive->GetDatabase(), path, archive->GetId()))
        Requery();
}

void VCategorieStandardViewWnd::VisualizzaFormule()
{
    if (!m_attributi)
        return;
    VCategorieStandardAttributiView *pane = m_attributi->GetView();
    pane->SetShowFormulas(!pane->IsShowFormulas());
}

void VCategorieStandardViewWnd::RtfFormatAllFont()
{
    if (!m_view.CanCommand())
        return;
    VEditorChange change(this);
    if (m_view.HasSelectedRows())
        change.SetSelect(1, 0);
    change.LoadElements(&VArchiviResource(), VCategorieStandardFrames::s_nChangeMenu, 0);
    if (!change.Ask())
        return;
    const int changed = m_view.RtfFormatAllFont(change, m_attributi ? m_attributi->GetView() : nullptr);
    // A negative result shows no message, while 0 is reported as a count of 0.
    if (changed >= 0)
        VPrompt::Current().MessageBox(VArchiviLoadString(kTxtTestiCambiati).arg(changed), VPrompt::MB_ICONINFORMATION);
}

QMenu *VCategorieStandardViewWnd::CreateHeadMenu(int col, QWidget *parent)
{
    using namespace VCategorieStandardFrames;
    const int id = col >= 0 && col < m_view.ColGetCount() ? m_view.ColGet(col).id : 0;
    // A menuId of 0 stands for a column without a menu of its own: LoadMenu is then skipped and
    // popup stays null.
    const int menuId = id == VCategorieStandardView::ColCodice        ? s_nHeadMenuCodice
        : id == VCategorieStandardView::ColDescrizione ? s_nHeadMenuDescrizione
                                                         : 0;
    GetFrameInfo(m_view.GetSuddivisione()); // the menus are registered with the frames
    VMenu menu;
    QMenu *popup = menuId && menu.LoadMenu(&VArchiviResource(), menuId) ? menu.CreatePopup(0, this, parent) : nullptr;
    // A menu that could not be loaded takes the same way as a column without one, so the user
    // still gets the grid's menu.
    if (!popup)
        return m_grid->CreateHeadMenu(col, parent);
    OnCreateControl(popup, menuId);
    return popup;
}

void VCategorieStandardViewWnd::OnCreateControl(QMenu *menu, int menuId)
{
    using namespace VCategorieStandardFrames;
    // CreateHeadMenu calls this for two menus only, so a menu that is not the code menu is the
    // description menu.
    const bool code = menuId == s_nHeadMenuCodice;
    const int labelId = code ? CmdFiltroCodiceLabel : CmdFiltroDescrizioneLabel;
    const int controlId = code ? CmdFiltroCodice : CmdFiltroDescrizione;
    VFilterText &filter = code ? m_view.GetFilterCodice() : m_view.GetFilterDescrizione();
    // actions() returns a copy of the list, so inserting and deleting actions inside the loop does
    // not disturb it.
    for (QAction *action : menu->actions()) {
        const int command = VCmdRouter::CommandId(action);
        QWidgetAction *control = nullptr;
        if (command == labelId) {
            // A plain action cannot hold a widget, so the menu entry serves as a placeholder for a
            // QWidgetAction with the same text.
            control = new QWidgetAction(menu);
            auto *label = new QLabel(action->text(), menu);
            label->setContentsMargins(8, 2, 8, 2);
            control->setDefaultWidget(label);
        } else if (command == controlId && m_filters && filter.GetView()) {
            // Without the filter pane the item has no criteria to show: the
            // "not available" entry stays.
            control = qobject_cast<QWidgetAction *>(filter.CreateControl());
            if (!control)
                continue;
            // The menu becomes the owner, so the control is deleted together with the popup.
            control->setParent(menu);
            if (QWidget *widget = control->defaultWidget())
                widget->setFixedWidth(200);
        }
        if (!control)
            continue;
        // The control takes over the placeholder's name and is inserted just before it; deleting
        // the placeholder then removes it from the menu and leaves the control in its place.
        control->setObjectName(action->objectName());
        menu->insertAction(action, control);
        delete action;
    }
}
