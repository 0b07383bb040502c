/*
 * Reuses the specification list's behaviour unchanged, with the maintenance images and an object
 * name of its own.
 */
#include "CSelectedMansTreeView.h"

#include "CPageImages.h"

CSelectedMansTreeView::CSelectedMansTreeView(CTreeSelsPage *page, QWidget *parent)
    : CSelectedCapsTreeView(page, &CPageImages::Manutenzione, parent)
{
    setObjectName(QStringLiteral("CSelectedMansTreeView"));
}

CSelectedMansTreeView::~CSelectedMansTreeView() = default;
