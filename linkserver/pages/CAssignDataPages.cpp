/*
 * Routes the dialog's requests to the page of the right family. An archive type is first mapped to
 * a family, which selects the database page that opens it; selection changes go to the four
 * assigned-items pages instead. Going to an assigned item opens its archive first and then looks
 * for the item in it. The pages share one site pointer, which is not owned here.
 */
#include "CAssignDataPages.h"
#include "CAssignDataSite.h"

CAssignDataPages::CAssignDataPages(CAssignDataSite *site, QObject *parent)
    : QObject(parent)
    , m_pSite(site)
    , m_articoliBD(site)
    , m_articoliSels(site)
    , m_capitolatiBD(site)
    , m_capitolatiSels(site)
    , m_manutenzioneBD(site)
    , m_manutenzioneSels(site)
    , m_sicurezzaBD(site)
    , m_sicurezzaSels(site)
{
}

CAssignDataPages::~CAssignDataPages() = default;

int CAssignDataPages::FamilyOf(int archiveType)
{
    switch (archiveType) {
    // Three archive types share the price-list page; the other families use their own constant as
    // archive type, so it is returned unchanged.
    case 0: case 1: case 2: return CAssignDataSite::FamilyElenco;
    case CAssignDataSite::FamilyCapitolati:
    case CAssignDataSite::FamilySicurezza:
    case CAssignDataSite::FamilyManutenzione: return archiveType;
    default: return -1;
    }
}

int CAssignDataPages::OpenArchivio(quint8 bancaDati, int archiveType, long idArchivio)
{
    const int family = FamilyOf(archiveType);
    switch (family) {
    case CAssignDataSite::FamilyElenco: m_articoliBD.OpenArchivio(bancaDati, idArchivio); break;
    case CAssignDataSite::FamilyCapitolati: m_capitolatiBD.OpenArchivio(bancaDati, idArchivio); break;
    case CAssignDataSite::FamilySicurezza: m_sicurezzaBD.OpenArchivio(bancaDati, idArchivio); break;
    case CAssignDataSite::FamilyManutenzione: m_manutenzioneBD.OpenArchivio(bancaDati, idArchivio); break;
    default:
        // Reached when FamilyOf gave -1. No database page is touched, so archives opened earlier
        // stay open behind the hidden panes.
        if (m_pSite)
            m_pSite->ShowFilterView(255);
        break;
    }
    return family;
}

void CAssignDataPages::CloseArchivi()
{
    // The price-list archive is closed through the page's grid, the other three through the page
    // itself.
    m_articoliBD.GetGrid().CloseArchivio();
    m_capitolatiBD.CloseArchivio();
    m_sicurezzaBD.CloseArchivio();
    m_manutenzioneBD.CloseArchivio();
}

void CAssignDataPages::UpdateSelection()
{
    m_articoliSels.UpdateSelection();
    m_capitolatiSels.UpdateSelection();
    m_sicurezzaSels.UpdateSelection();
    m_manutenzioneSels.UpdateSelection();
}

bool CAssignDataPages::ShowArtInBD(const CQrzElemInfo::CQrzArtInfo &art)
{
    // Must come before the selection, because SelectArticolo gives 0 while another archive is
    // open. The result of opening is not tested here; only the selection decides what is returned.
    m_articoliBD.OpenArchivio(art.bancaDati, art.idArchivio);
    return m_articoliBD.GetGrid().SelectArticolo(art) != 0;
}

bool CAssignDataPages::ShowCapInBD(const CQrzElemInfo::CQrzCapInfo &cap)
{
    m_capitolatiBD.OpenArchivio(cap.bancaDati, cap.idArchivio);
    return m_capitolatiBD.SelectItem(cap.codeInternal) != 0;
}

bool CAssignDataPages::ShowSicInBD(const CQrzElemInfo::CQrzSicInfo &sic)
{
    m_sicurezzaBD.OpenArchivio(sic.bancaDati, sic.idArchivio);
    return m_sicurezzaBD.SelectItem(sic.codeInternal) != 0;
}

bool CAssignDataPages::ShowManInBD(const CQrzElemInfo::CQrzManInfo &man)
{
    m_manutenzioneBD.OpenArchivio(man.bancaDati, man.idArchivio);
    return m_manutenzioneBD.SelectItem(man.codeInternal) != 0;
}
