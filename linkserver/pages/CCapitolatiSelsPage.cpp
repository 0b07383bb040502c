/*
 * Gives the generic list of assigned items the texts, images and jump to the database page that
 * belong to specification articles.
 */
#include "CCapitolatiSelsPage.h"
#include "CAssignDataSite.h"
#include "PagesTesti_p.h"

CCapitolatiSelsPage::CCapitolatiSelsPage(CAssignDataSite *site, QObject *parent)
    : CTreeSelsList(site, CPagesRecords::FormatCapitolati(), parent)
{
}

int CCapitolatiSelsPage::ListImage(const CQrzElemInfo &record, int i) const
{
    // The same numbers as ImageLeaf and ImageChapter of the database page, so an item looks alike
    // in both places.
    return Entry(record, i).hasChildren ? 0 : 2;
}

bool CCapitolatiSelsPage::GoTo(const CQrzElemInfo &record, int i) const
{
    // False without a site, just as when the site cannot go to the item.
    return GetSite() && GetSite()->ShowCapInBD(Entry(record, i));
}

int CCapitolatiSelsPage::UsaTipoText(bool check) const
{
    return check ? PagesTesti::CapUsaTipoSi : PagesTesti::CapUsaTipoNo;
}

int CCapitolatiSelsPage::DetailsTitle() const
{
    return PagesTesti::DettagliCapitolato;
}

int CCapitolatiSelsPage::ItemLabel() const
{
    return PagesTesti::LabelArticolo;
}
