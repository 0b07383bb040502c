/*
 * Supplies the safety-specific parts of the assigned-items page: labels, images and the jump to
 * the database page, while the list handling comes from the CTreeSelsList template.
 */
#include "CSicurezzaSelsPage.h"
#include "CAssignDataSite.h"
#include "PagesTesti_p.h"
#include "CSicurezzaBDPage.h"

CSicurezzaSelsPage::CSicurezzaSelsPage(CAssignDataSite *site, QObject *parent)
    : CTreeSelsList(site, CPagesRecords::FormatSicurezza(), parent)
{
}

int CSicurezzaSelsPage::ListImage(const CQrzElemInfo &record, int i) const
{
    const CQrzElemInfo::CQrzSicInfo &s = Entry(record, i);
    // Uses the type, child flag and marker stored in the record, so the image needs no open
    // archive.
    return CSicurezzaBDPage::GetFaseImage(s.tipo, s.hasChildren != 0, s.marker);
}

bool CSicurezzaSelsPage::GoTo(const CQrzElemInfo &record, int i) const
{
    return GetSite() && GetSite()->ShowSicInBD(Entry(record, i));
}

int CSicurezzaSelsPage::UsaTipoText(bool check) const
{
    return check ? PagesTesti::SicUsaTipoSi : PagesTesti::SicUsaTipoNo;
}

int CSicurezzaSelsPage::DetailsTitle() const
{
    return PagesTesti::DettagliSicurezza;
}

int CSicurezzaSelsPage::ItemLabel() const
{
    return PagesTesti::LabelFase;
}
