/*
 * Serves one article family of the assign-data dialog, chosen by the pane id given at
 * construction. The methods switch on that id and pass the call to the matching page among those
 * the dialog owns, so nothing about the open archive or the selection is stored here. The object's
 * own state is the frame widget, built at the first GetFrame; until then there are no panes to
 * show and no database view. Install puts this class and the filter window into the plugin slots.
 */
#include "CAssignDataFamilyPage.h"
#include "CAssignDataDlg.h"
#include "CAssignDataFiltersWnd.h"
#include "CAssignDataPlugins.h"

#include "CArticoliPageView.h"
#include "CAssignDataPages.h"
#include "CCapitolatiPageView.h"
#include "CManutenzionePageView.h"
#include "CSicurezzaPageView.h"

#include "VElenco.h"
#include "VDockPaneHost.h"


CAssignDataFamilyPage::CAssignDataFamilyPage(CAssignDataDlg &dialog, long paneId)
    : m_dialog(dialog)
    , m_paneId(paneId)
{
}

CAssignDataPages &CAssignDataFamilyPage::Pages() const
{
    return m_dialog.GetPages();
}

CAssignDataFamilyPage::~CAssignDataFamilyPage()
{
    // The QPointer reads null if Qt has already deleted the frame along with a parent widget, and
    // deleting null does nothing.
    delete m_frame.data();
}

long CAssignDataFamilyPage::PaneBD() const
{
    // Turns the dialog's pane id into the id the database page has inside its own frame. Other ids
    // fall to maintenance, but GetFrame builds no frame for them, so ShowPanes and HasDatabaseView
    // stop before that value matters.
    switch (m_paneId) {
    case CAssignDataDlg::PaneArticoli: return CArticoliPageView::PaneBD;
    case CAssignDataDlg::PaneCapitolati: return CCapitolatiPageView::PaneBD;
    case CAssignDataDlg::PaneSicurezza: return CSicurezzaPageView::PaneBD;
    default: return CManutenzionePageView::PaneBD;
    }
}

long CAssignDataFamilyPage::PaneSels() const
{
    switch (m_paneId) {
    case CAssignDataDlg::PaneArticoli: return CArticoliPageView::PaneSels;
    case CAssignDataDlg::PaneCapitolati: return CCapitolatiPageView::PaneSels;
    case CAssignDataDlg::PaneSicurezza: return CSicurezzaPageView::PaneSels;
    default: return CManutenzionePageView::PaneSels;
    }
}

QWidget *CAssignDataFamilyPage::GetFrame()
{
    // Later calls get the same frame. Should Qt have deleted it meanwhile, the pointer is null and
    // a new one is built over the same pages.
    if (m_frame)
        return m_frame;
    CAssignDataPages &p = Pages();
    switch (m_paneId) {
    case CAssignDataDlg::PaneArticoli: m_frame = new CArticoliPageView(&p.GetArticoliBD(), &p.GetArticoliSels()); break;
    case CAssignDataDlg::PaneCapitolati: m_frame = new CCapitolatiPageView(&p.GetCapitolatiBD(), &p.GetCapitolatiSels()); break;
    case CAssignDataDlg::PaneSicurezza: m_frame = new CSicurezzaPageView(&p.GetSicurezzaBD(), &p.GetSicurezzaSels()); break;
    case CAssignDataDlg::PaneManutenzione:
        m_frame = new CManutenzionePageView(&p.GetManutenzioneBD(), &p.GetManutenzioneSels());
        break;
    // An unknown pane leaves m_frame null, and the caller gets null instead of a widget.
    default: return nullptr;
    }
    // Pane id 147 gives the name familyPage147, which keeps the frames of different panes apart.
    m_frame->setObjectName(QStringLiteral("familyPage%1").arg(m_paneId));
    return m_frame;
}

void CAssignDataFamilyPage::ShowPanes()
{
    if (!m_frame)
        return;
    // The database page comes last, as the interface asks; swapping the two ids would change which
    // pane is shown last. A pane the frame does not have is skipped.
    for (long id : {PaneSels(), PaneBD()}) {
        if (VDockPane *pane = m_frame->GetPane(id))
            m_frame->GetPaneHost()->ShowPane(pane);
    }
}

bool CAssignDataFamilyPage::HasDatabaseView() const
{
    return m_frame && m_frame->GetPage(PaneBD());
}

void CAssignDataFamilyPage::OpenArchivio(quint8 bancaDati, long idArchivio)
{
    // The shared pages take the family as a type number, so the pane id is translated first;
    // maintenance is the starting value and the other three replace it.
    int type = CAssignDataSite::FamilyManutenzione;
    switch (m_paneId) {
    case CAssignDataDlg::PaneArticoli: type = CAssignDataSite::FamilyElenco; break;
    case CAssignDataDlg::PaneCapitolati: type = CAssignDataSite::FamilyCapitolati; break;
    case CAssignDataDlg::PaneSicurezza: type = CAssignDataSite::FamilySicurezza; break;
    default: break;
    }
    Pages().OpenArchivio(bancaDati, type, idArchivio);
}

// The bank is written before the archive is checked, so after false bancaDati may have changed
// while idArchivio has not. Callers should use the two values after true alone.
bool CAssignDataFamilyPage::GetOpenArchivio(quint8 &bancaDati, long &idArchivio) const
{
    CAssignDataPages &p = Pages();
    const VArchivi *archive = nullptr;
    switch (m_paneId) {
    case CAssignDataDlg::PaneArticoli:
        // The price list keeps its archive and bank in the grid, while the other three families
        // keep them in the database page itself.
        archive = p.GetArticoliBD().GetGrid().GetElenco();
        bancaDati = p.GetArticoliBD().GetGrid().GetBancaDati();
        break;
    case CAssignDataDlg::PaneCapitolati:
        archive = p.GetCapitolatiBD().GetArchivio();
        bancaDati = p.GetCapitolatiBD().GetBancaDati();
        break;
    case CAssignDataDlg::PaneSicurezza:
        archive = p.GetSicurezzaBD().GetArchivio();
        bancaDati = p.GetSicurezzaBD().GetBancaDati();
        break;
    default:
        archive = p.GetManutenzioneBD().GetArchivio();
        bancaDati = p.GetManutenzioneBD().GetBancaDati();
        break;
    }
    // An archive object with id 0 counts as none open, just like a null one.
    if (!archive || archive->GetId() == 0)
        return false;
    idArchivio = archive->GetId();
    return true;
}

void CAssignDataFamilyPage::CloseArchivio()
{
    CAssignDataPages &p = Pages();
    switch (m_paneId) {
    case CAssignDataDlg::PaneArticoli: p.GetArticoliBD().GetGrid().CloseArchivio(); break;
    case CAssignDataDlg::PaneCapitolati: p.GetCapitolatiBD().CloseArchivio(); break;
    case CAssignDataDlg::PaneSicurezza: p.GetSicurezzaBD().CloseArchivio(); break;
    default: p.GetManutenzioneBD().CloseArchivio(); break;
    }
}

void CAssignDataFamilyPage::RefreshSelection()
{
    CAssignDataPages &p = Pages();
    switch (m_paneId) {
    case CAssignDataDlg::PaneArticoli: p.GetArticoliSels().UpdateSelection(); break;
    case CAssignDataDlg::PaneCapitolati: p.GetCapitolatiSels().UpdateSelection(); break;
    case CAssignDataDlg::PaneSicurezza: p.GetSicurezzaSels().UpdateSelection(); break;
    default: p.GetManutenzioneSels().UpdateSelection(); break;
    }
}

bool CAssignDataFamilyPage::SelectItem(long idArticolo, const QString &codeInternal)
{
    CAssignDataPages &p = Pages();
    switch (m_paneId) {
    case CAssignDataDlg::PaneArticoli: {
        // A price-list article is found by bank, archive and article id together, so the open
        // archive has to complete the key. With none open there is nothing to select in, and the
        // result is false.
        CQrzElemInfo::CQrzArtInfo art;
        art.bancaDati = p.GetArticoliBD().GetGrid().GetBancaDati();
        quint8 bank = 0;
        long id = 0;
        // Called for the archive id; the bank it also returns is the one already taken from the
        // grid above.
        if (!GetOpenArchivio(bank, id))
            return false;
        art.idArchivio = qint32(id);
        art.idArticolo = qint32(idArticolo);
        return p.GetArticoliBD().GetGrid().SelectArticolo(art) != 0;
    }
    // The tree families look up the internal code and ignore idArticolo.
    case CAssignDataDlg::PaneCapitolati: return p.GetCapitolatiBD().SelectItem(codeInternal) != 0;
    case CAssignDataDlg::PaneSicurezza: return p.GetSicurezzaBD().SelectItem(codeInternal) != 0;
    default: return p.GetManutenzioneBD().SelectItem(codeInternal) != 0;
    }
}

void CAssignDataFamilyPage::Install()
{
    CAssignDataPlugins &plugins = CAssignDataPlugins::Instance();
    // Plain assignments to the shared plugin object: CAssignDataPageFrame::Install writes the same
    // two slots, so the one that runs last decides which pages the dialog gets.
    plugins.page = [](CAssignDataDlg &dialog, long paneId) -> std::unique_ptr<CAssignDataPage> {
        return std::make_unique<CAssignDataFamilyPage>(dialog, paneId);
    };
    plugins.filters = [](CAssignDataDlg &dialog) -> std::unique_ptr<CAssignDataFilters> {
        return std::make_unique<CAssignDataFiltersWnd>(dialog);
    };
}
