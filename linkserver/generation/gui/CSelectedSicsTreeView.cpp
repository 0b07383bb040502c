/*
 * Reuses the specification list's behaviour unchanged, with the safety images and an object name
 * of its own.
 */
#include "CSelectedSicsTreeView.h"

#include "CPageImages.h"

CSelectedSicsTreeView::CSelectedSicsTreeView(CTreeSelsPage *page, QWidget *parent)
    : CSelectedCapsTreeView(page, &CPageImages::Sicurezza, parent)
{
    setObjectName(QStringLiteral("CSelectedSicsTreeView"));
}

CSelectedSicsTreeView::~CSelectedSicsTreeView() = default;
