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

#include "VCmdUI.h"

#include <QLabel>
#include <QVBoxLayout>

namespace {
constexpr int kTxtExtension = 16160;
constexpr int kTxtFilter = 16161;
} // namespace

QString VCategorieStandardViewWnd::ChooseFile(int open)
{
    const VResourceLanguage &res = VArchiviResource();
    return VArchiviImportExport::ChooseFile(open, res.LoadString(kTxtFilter), res.LoadString(kTxtExtension), this);
}

VCategorieStandardViewWnd::VCategorieStandardViewWnd(unsigned char n, QWidget *parent) : QWidget(parent), m_view(n)
{
    setObjectName(QStringLiteral("VCategorieStandard%1View").arg(n + 1));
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
}

VCategorieStandardViewWnd::~VCategorieStandardViewWnd()
{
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
        m_view.SetCategoriaSite([this](long id, const QString &code, const QString &text, double importo) {
            if (m_attributi)
                m_attributi->SetCategoria(id, code, text, importo);
        });
    }
    m_filters = filters;
    if (!filters)
        return;
    filters->SetSite(this);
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
            archive = static_cast<VArchivi *>(manager->GetFrameData(VCategorieStandardFrames::GetFrameInfo(n)));
            if (!archive)
                archive = dynamic_cast<VArchivi *>(manager);
        }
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
    case CmdEsporta:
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
    if (!m_view.CanCommand())
        return;
    VCategorieStandardCodDlg dialog(&m_view, this);
    dialog.exec();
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
    if (VCategorieStandardTable::ImportFile(archive->GetDatabase(), path, archive->GetId()))
        Requery();
}
