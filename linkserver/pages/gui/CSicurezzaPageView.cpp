/*
 * Joins the two safety trees in one frame, handing it a function for each pane that builds the
 * window when asked.
 */
#include "CSicurezzaPageView.h"
#include "CTreeBDPageView.h"
#include "CTreeSelsPageView.h"
#include "CPageImages.h"
#include "CSicurezzaBDPage.h"
#include "CSicurezzaSelsPage.h"
#include "PagesTesti_p.h"

// The functions keep the plain page pointers, so both pages must still exist when a pane is first
// built. Both trees take their images from the same family.
CSicurezzaPageView::CSicurezzaPageView(CSicurezzaBDPage *bd, CSicurezzaSelsPage *sels, QWidget *parent)
    : CPageFrameView(
          PaneBD, PaneSels, PagesTesti::Testo(PagesTesti::PaneSicurezza),
          [bd](QWidget *parent) -> QWidget * { return new CTreeBDPageView(bd, &CPageImages::Sicurezza, 6042, PagesTesti::Testo(PagesTesti::ApriSicurezza), parent); },
          [sels](QWidget *parent) -> QWidget * { return new CTreeSelsPageView(sels, &CPageImages::Sicurezza, 6042, parent); }, parent)
{
    setObjectName(QStringLiteral("CSicurezzaPageView"));
}

CSicurezzaPageView::~CSicurezzaPageView() = default;

CTreeBDPageView *CSicurezzaPageView::GetBDView() const
{
    // The cast passes a null page on as null, so callers must test the result.
    return qobject_cast<CTreeBDPageView *>(GetPage(PaneBD));
}

CTreeSelsPageView *CSicurezzaPageView::GetSelsView() const
{
    return qobject_cast<CTreeSelsPageView *>(GetPage(PaneSels));
}
