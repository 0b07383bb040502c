/*
 * Adapts the generic list of assigned items to maintenance units: each override either reads the
 * unit's entry in the element record or picks a text number for the base list.
 */
#include "CManutenzioneSelsPage.h"
#include "CAssignDataSite.h"
#include "PagesTesti_p.h"

CManutenzioneSelsPage::CManutenzioneSelsPage(CAssignDataSite *site, QObject *parent)
    : CTreeSelsList(site, CPagesRecords::FormatManutenzione(), parent)
{
}

int CManutenzioneSelsPage::ListImage(const CQrzElemInfo &record, int i) const
{
    return Entry(record, i).image;
}

bool CManutenzioneSelsPage::GoTo(const CQrzElemInfo &record, int i) const
{
    // Without a site there is nowhere to go, and the result is false.
    return GetSite() && GetSite()->ShowManInBD(Entry(record, i));
}

int CManutenzioneSelsPage::UsaTipoText(bool check) const
{
    return check ? PagesTesti::ManUsaTipoSi : PagesTesti::ManUsaTipoNo;
}

int CManutenzioneSelsPage::DetailsTitle() const
{
    return PagesTesti::DettagliManutenzione;
}

int CManutenzioneSelsPage::ItemLabel() const
{
    return PagesTesti::LabelElemento;
}
