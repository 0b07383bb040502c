/*
 * Sets up the two-pane frame with a tree database view above and a tree selection view below, both
 * drawing on the same image function; the frame calls the factories when a pane first needs its
 * window.
 */
#include "CCapitolatiPageView.h"
#include "CTreeBDPageView.h"
#include "CTreeSelsPageView.h"
#include "CPageImages.h"
#include "CCapitolatiBDPage.h"
#include "CCapitolatiSelsPage.h"
#include "PagesTesti_p.h"

// The parent inside each factory is the frame that calls it, not the constructor's own parent
// argument.
CCapitolatiPageView::CCapitolatiPageView(CCapitolatiBDPage *bd, CCapitolatiSelsPage *sels, QWidget *parent)
    : CPageFrameView(
          PaneBD, PaneSels, PagesTesti::Testo(PagesTesti::PaneCapitolati),
          [bd](QWidget *parent) -> QWidget * { return new CTreeBDPageView(bd, &CPageImages::Capitolati, 6041, PagesTesti::Testo(PagesTesti::ApriCapitolati), parent); },
          [sels](QWidget *parent) -> QWidget * { return new CTreeSelsPageView(sels, &CPageImages::Capitolati, 6041, parent); }, parent)
{
    setObjectName(QStringLiteral("CCapitolatiPageView"));
}

CCapitolatiPageView::~CCapitolatiPageView() = default;

CTreeBDPageView *CCapitolatiPageView::GetBDView() const
{
    return qobject_cast<CTreeBDPageView *>(GetPage(PaneBD));
}

CTreeSelsPageView *CCapitolatiPageView::GetSelsView() const
{
    // Null as long as the lower window has not been made, since the cast accepts a null pointer.
    return qobject_cast<CTreeSelsPageView *>(GetPage(PaneSels));
}
