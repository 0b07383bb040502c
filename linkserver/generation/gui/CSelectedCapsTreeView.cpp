/*
 * Sets up a read-only tree on the model of a page it borrows, and passes a change of the types row
 * on to that page.
 */
#include "CSelectedCapsTreeView.h"

#include "CPageImages.h"
#include "CTreeSelsPage.h"

CSelectedCapsTreeView::CSelectedCapsTreeView(CTreeSelsPage *page, QWidget *parent)
    : CSelectedCapsTreeView(page, &CPageImages::Capitolati, parent)
{
    setObjectName(QStringLiteral("CSelectedCapsTreeView"));
}

CSelectedCapsTreeView::CSelectedCapsTreeView(CTreeSelsPage *page, Images images, QWidget *parent)
    : CPageTreeView(page->GetModel(), std::move(images), parent), m_page(page)
{
    // Only a view: no drag, no drop, no menu.
    setDragEnabled(false);
    setAcceptDrops(false);
    setHeaderHidden(true);
    setRootIsDecorated(false);
}

CSelectedCapsTreeView::~CSelectedCapsTreeView() = default;

void CSelectedCapsTreeView::SetTypesRow(int row)
{
    // The row is stored first, so that GetTypesRow already gives the new one while the page
    // updates.
    m_row = row;
    m_page->UpdateSelection();
}
