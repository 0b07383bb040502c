/*
 * Supplies the generic two-pane frame with its pane ids, lower title and two factories, so that
 * each page window is built only when the frame's pane asks for it.
 */
#include "CArticoliPageView.h"
#include "CArticoliBDPageView.h"
#include "CArticoliSelsPageView.h"
#include "CArticoliBDPage.h"
#include "CArticoliSelsPage.h"
#include "PagesTesti_p.h"

// The factories keep the plain page pointers until they run, so both pages must still exist then.
CArticoliPageView::CArticoliPageView(CArticoliBDPage *bd, CArticoliSelsPage *sels, QWidget *parent)
    : CPageFrameView(
          PaneBD, PaneSels, PagesTesti::Testo(PagesTesti::PaneArticoli),
          [bd](QWidget *parent) -> QWidget * { return new CArticoliBDPageView(bd, parent); },
          [sels](QWidget *parent) -> QWidget * { return new CArticoliSelsPageView(sels, parent); }, parent)
{
    setObjectName(QStringLiteral("CArticoliPageView"));
}

CArticoliPageView::~CArticoliPageView() = default;

CArticoliBDPageView *CArticoliPageView::GetBDView() const
{
    // The cast passes on the null that GetPage gives before the window is made.
    return qobject_cast<CArticoliBDPageView *>(GetPage(PaneBD));
}

CArticoliSelsPageView *CArticoliPageView::GetSelsView() const
{
    return qobject_cast<CArticoliSelsPageView *>(GetPage(PaneSels));
}
