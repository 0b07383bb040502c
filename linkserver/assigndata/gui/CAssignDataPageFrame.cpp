/*
 * Serves one article family through a frame built up front by Create, which looks at the pane id
 * once and stores the family number and the frame's two inner pane ids. From then on the methods
 * work from those stored values. Archive and selection calls go to the dialog's shared pages,
 * which hold that state; showing panes and testing for the database view go to the frame. Install
 * makes Create the dialog's page factory and adds the filter window.
 */
#include "CAssignDataPageFrame.h"
#include "CAssignDataDlg.h"
#include "CAssignDataFiltersWnd.h"
#include "CAssignDataPages.h"
#include "CAssignDataPlugins.h"
#include "CAssignDataSite.h"

#include "CArticoliPageView.h"
#include "CCapitolatiPageView.h"
#include "CManutenzionePageView.h"
#include "CSicurezzaPageView.h"

#include "VArchivi.h"
#include "VDockPane.h"
#include "VDockPaneHost.h"
#include "VElenco.h"

// Takes over the frame, which the destructor deletes. The family and both pane ids must belong to
// that frame, since nothing here compares them.
CAssignDataPageFrame::CAssignDataPageFrame(CAssignDataDlg &dialog, int family, CPageFrameView *frame, long paneBD,
                                           long paneSels)
    : m_dialog(dialog)
    , m_family(family)
    , m_frame(frame)
    , m_paneBD(paneBD)
    , m_paneSels(paneSels)
{
}

CAssignDataPageFrame::~CAssignDataPageFrame()
{
    // Null if a parent widget has already taken the frame with it; the delete then does nothing.
    delete m_frame.data();
}

std::unique_ptr<CAssignDataPage> CAssignDataPageFrame::Create(CAssignDataDlg &dialog, long paneId)
{
    // The frames are built over pages the dialog owns, so the page object must go before those
    // pages do.
    CAssignDataPages &pages = dialog.GetPages();
    CPageFrameView *frame = nullptr;
    int family = -1;
    long bd = 0;
    long sels = 0;
    switch (paneId) {
    case CAssignDataDlg::PaneArticoli:
        frame = new CArticoliPageView(&pages.GetArticoliBD(), &pages.GetArticoliSels());
        family = CAssignDataSite::FamilyElenco;
        bd = CArticoliPageView::PaneBD;
        sels = CArticoliPageView::PaneSels;
        break;
    case CAssignDataDlg::PaneCapitolati:
        frame = new CCapitolatiPageView(&pages.GetCapitolatiBD(), &pages.GetCapitolatiSels());
        family = CAssignDataSite::FamilyCapitolati;
        bd = CCapitolatiPageView::PaneBD;
        sels = CCapitolatiPageView::PaneSels;
        break;
    case CAssignDataDlg::PaneSicurezza:
        frame = new CSicurezzaPageView(&pages.GetSicurezzaBD(), &pages.GetSicurezzaSels());
        family = CAssignDataSite::FamilySicurezza;
        bd = CSicurezzaPageView::PaneBD;
        sels = CSicurezzaPageView::PaneSels;
        break;
    case CAssignDataDlg::PaneManutenzione:
        frame = new CManutenzionePageView(&pages.GetManutenzioneBD(), &pages.GetManutenzioneSels());
        family = CAssignDataSite::FamilyManutenzione;
        bd = CManutenzionePageView::PaneBD;
        sels = CManutenzionePageView::PaneSels;
        break;
    default:
        // Returns before a frame exists, so nothing has to be freed for an unknown pane.
        return nullptr;
    }
    // Pane id 148 gives the name pageFrame148.
    frame->setObjectName(QStringLiteral("pageFrame%1").arg(paneId));
    return std::unique_ptr<CAssignDataPage>(new CAssignDataPageFrame(dialog, family, frame, bd, sels));
}

void CAssignDataPageFrame::Install()
{
    CAssignDataPlugins &plugins = CAssignDataPlugins::Instance();
    // Replaces whatever factory the slot held, including the one from
    // CAssignDataFamilyPage::Install, which fills the same two slots.
    plugins.page = &CAssignDataPageFrame::Create;
    plugins.filters = [](CAssignDataDlg &dialog) -> std::unique_ptr<CAssignDataFilters> {
        return std::make_unique<CAssignDataFiltersWnd>(dialog);
    };
}

QWidget *CAssignDataPageFrame::GetFrame()
{
    // Hands out the frame made in Create without passing on ownership; null once Qt has deleted
    // it.
    return m_frame;
}

void CAssignDataPageFrame::ShowPanes()
{
    if (!m_frame)
        return;
    VDockPaneHost *host = m_frame->GetPaneHost();
    // Selection page first, database page last, as the interface asks. An id the frame has no pane
    // for is passed over.
    for (long id : {m_paneSels, m_paneBD}) {
        if (VDockPane *pane = m_frame->GetPane(id))
            host->ShowPane(pane);
    }
}

bool CAssignDataPageFrame::HasDatabaseView() const
{
    // The frame is tested first, because it can be gone while this object still lives.
    return m_frame && m_frame->GetPage(m_paneBD);
}

void CAssignDataPageFrame::OpenArchivio(quint8 bancaDati, long idArchivio)
{
    // The stored family doubles as the archive type that tells the shared pages which database
    // page to open.
    m_dialog.GetPages().OpenArchivio(bancaDati, m_family, idArchivio);
}

bool CAssignDataPageFrame::GetOpenArchivio(quint8 &bancaDati, long &idArchivio) const
{
    CAssignDataPages &pages = m_dialog.GetPages();
    switch (m_family) {
    case CAssignDataSite::FamilyElenco: {
        const CArticoliGrid &grid = pages.GetArticoliBD().GetGrid();
        // Checked before anything is written, so both outputs keep their values when the result is
        // false; the tree families below do the same.
        if (!grid.GetElenco())
            return false;
        bancaDati = grid.GetBancaDati();
        idArchivio = grid.GetElenco()->GetId();
        return true;
    }
    case CAssignDataSite::FamilyCapitolati:
    case CAssignDataSite::FamilySicurezza:
    case CAssignDataSite::FamilyManutenzione: {
        // The three pages are different classes, and a conditional expression needs one common
        // type, so each branch is cast to the CTreeBDPage base. For FamilySicurezza the first test
        // fails, the second holds, and the safety page is read.
        const CTreeBDPage &page = m_family == CAssignDataSite::FamilyCapitolati ? static_cast<CTreeBDPage &>(pages.GetCapitolatiBD())
                                  : m_family == CAssignDataSite::FamilySicurezza ? static_cast<CTreeBDPage &>(pages.GetSicurezzaBD())
                                                                                 : static_cast<CTreeBDPage &>(pages.GetManutenzioneBD());
        if (!page.GetArchivio())
            return false;
        bancaDati = page.GetBancaDati();
        idArchivio = page.GetArchivio()->GetId();
        return true;
    }
    default:
        return false;
    }
}

void CAssignDataPageFrame::CloseArchivio()
{
    CAssignDataPages &pages = m_dialog.GetPages();
    switch (m_family) {
    // The price list's archive belongs to the grid inside the page, so the grid closes it; the
    // tree pages close their own.
    case CAssignDataSite::FamilyElenco: pages.GetArticoliBD().GetGrid().CloseArchivio(); break;
    case CAssignDataSite::FamilyCapitolati: pages.GetCapitolatiBD().CloseArchivio(); break;
    case CAssignDataSite::FamilySicurezza: pages.GetSicurezzaBD().CloseArchivio(); break;
    case CAssignDataSite::FamilyManutenzione: pages.GetManutenzioneBD().CloseArchivio(); break;
    default: break;
    }
}

void CAssignDataPageFrame::RefreshSelection()
{
    CAssignDataPages &pages = m_dialog.GetPages();
    switch (m_family) {
    // The pages are told to update without being given the selection; this class holds none to
    // pass along.
    case CAssignDataSite::FamilyElenco: pages.GetArticoliSels().UpdateSelection(); break;
    case CAssignDataSite::FamilyCapitolati: pages.GetCapitolatiSels().UpdateSelection(); break;
    case CAssignDataSite::FamilySicurezza: pages.GetSicurezzaSels().UpdateSelection(); break;
    case CAssignDataSite::FamilyManutenzione: pages.GetManutenzioneSels().UpdateSelection(); break;
    default: break;
    }
}

bool CAssignDataPageFrame::SelectItem(long idArticolo, const QString &codeInternal)
{
    CAssignDataPages &pages = m_dialog.GetPages();
    switch (m_family) {
    case CAssignDataSite::FamilyElenco: {
        CArticoliGrid &grid = pages.GetArticoliBD().GetGrid();
        // An article is looked up within the open price list, so with none open the answer is
        // false and the grid is not asked.
        if (!grid.GetElenco())
            return false;
        CQrzElemInfo::CQrzArtInfo art;
        // Bank and archive come from the grid itself, so the key names the list that is open now;
        // the caller supplies the article id alone.
        art.bancaDati = grid.GetBancaDati();
        art.idArchivio = qint32(grid.GetElenco()->GetId());
        art.idArticolo = qint32(idArticolo);
        return grid.SelectArticolo(art) != 0;
    }
    // The tree families use the internal code and ignore idArticolo. A nonzero result from the
    // page is reported as found.
    case CAssignDataSite::FamilyCapitolati: return pages.GetCapitolatiBD().SelectItem(codeInternal) != 0;
    case CAssignDataSite::FamilySicurezza: return pages.GetSicurezzaBD().SelectItem(codeInternal) != 0;
    case CAssignDataSite::FamilyManutenzione: return pages.GetManutenzioneBD().SelectItem(codeInternal) != 0;
    default: return false;
    }
}
