/*
 * Fills the two-pane frame with the tree views of the maintenance pages, both using the same image
 * function, and leaves their creation to the frame, which runs a factory when a pane asks for its
 * window.
 */
#include "CManutenzionePageView.h"
#include "CTreeBDPageView.h"
#include "CTreeSelsPageView.h"
#include "CPageImages.h"
#include "CManutenzioneBDPage.h"
#include "CManutenzioneSelsPage.h"
#include "PagesTesti_p.h"

// Both factories hold bare page pointers, so the pages must outlive any later request for a
// window.
CManutenzionePageView::CManutenzionePageView(CManutenzioneBDPage *bd, CManutenzioneSelsPage *sels, QWidget *parent)
    : CPageFrameView(
          PaneBD, PaneSels, PagesTesti::Testo(PagesTesti::PaneManutenzione),
          [bd](QWidget *parent) -> QWidget * { return new CTreeBDPageView(bd, &CPageImages::Manutenzione, 6043, PagesTesti::Testo(PagesTesti::ApriManutenzione), parent); },
          [sels](QWidget *parent) -> QWidget * { return new CTreeSelsPageView(sels, &CPageImages::Manutenzione, 6043, parent); }, parent)
{
    setObjectName(QStringLiteral("CManutenzionePageView"));
}

CManutenzionePageView::~CManutenzionePageView() = default;

CTreeBDPageView *CManutenzionePageView::GetBDView() const
{
    // Gives null until the upper pane's window exists.
    return qobject_cast<CTreeBDPageView *>(GetPage(PaneBD));
}

CTreeSelsPageView *CManutenzionePageView::GetSelsView() const
{
    return qobject_cast<CTreeSelsPageView *>(GetPage(PaneSels));
}
