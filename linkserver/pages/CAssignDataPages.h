#pragma once
#include "lumolink_export.h"
#include "CArticoliBDPage.h"
#include "CArticoliSelsPage.h"
#include "CCapitolatiBDPage.h"
#include "CCapitolatiSelsPage.h"
#include "CManutenzioneBDPage.h"
#include "CManutenzioneSelsPage.h"
#include "CSicurezzaBDPage.h"
#include "CSicurezzaSelsPage.h"

#include <QObject>

class CAssignDataSite;

// The article pages of the assign-data dialog, apart from their windows:
// for each family its database page and its assigned-items page, all on
// one site. The dialog opens archives here by type, refreshes the
// assigned pages when its selection changes, closes every archive on OK,
// cancel and refresh, and goes to assigned items.
class LUMOLINK_EXPORT CAssignDataPages : public QObject {
    Q_OBJECT
public:
    explicit CAssignDataPages(CAssignDataSite *site, QObject *parent = nullptr);
    ~CAssignDataPages() override;

    CAssignDataSite *GetSite() const { return m_pSite; }
    CArticoliBDPage &GetArticoliBD() { return m_articoliBD; }
    CArticoliSelsPage &GetArticoliSels() { return m_articoliSels; }
    CCapitolatiBDPage &GetCapitolatiBD() { return m_capitolatiBD; }
    CCapitolatiSelsPage &GetCapitolatiSels() { return m_capitolatiSels; }
    CManutenzioneBDPage &GetManutenzioneBD() { return m_manutenzioneBD; }
    CManutenzioneSelsPage &GetManutenzioneSels() { return m_manutenzioneSels; }
    CSicurezzaBDPage &GetSicurezzaBD() { return m_sicurezzaBD; }
    CSicurezzaSelsPage &GetSicurezzaSels() { return m_sicurezzaSels; }

    // The family whose pages show an archive type (0, 1 and 2 the price
    // list); -1 for a type no page shows.
    static int FamilyOf(int archiveType);
    // Opens an archive in its family's database page; the family, or -1
    // when no page shows that type (the filter panes are then hidden).
    int OpenArchivio(quint8 bancaDati, int archiveType, long idArchivio);
    // Every database page closes its archive.
    void CloseArchivi();
    // The assigned pages follow the dialog's selection.
    void UpdateSelection();

    // Opens an assigned item's archive in its page and selects the item
    // there: true when it was found.
    bool ShowArtInBD(const CQrzElemInfo::CQrzArtInfo &art);
    bool ShowCapInBD(const CQrzElemInfo::CQrzCapInfo &cap);
    bool ShowSicInBD(const CQrzElemInfo::CQrzSicInfo &sic);
    bool ShowManInBD(const CQrzElemInfo::CQrzManInfo &man);

private:
    CAssignDataSite *m_pSite;
    CArticoliBDPage m_articoliBD;
    CArticoliSelsPage m_articoliSels;
    CCapitolatiBDPage m_capitolatiBD;
    CCapitolatiSelsPage m_capitolatiSels;
    CManutenzioneBDPage m_manutenzioneBD;
    CManutenzioneSelsPage m_manutenzioneSels;
    CSicurezzaBDPage m_sicurezzaBD;
    CSicurezzaSelsPage m_sicurezzaSels;
};
