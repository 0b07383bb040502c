/*
 * Shows the tree of a database page and passes the drags begun in it to that page, which decides
 * what is dragged.
 */
#include "CTreeBDPageView.h"

#include "CEmptyHint.h"
#include "CTreeBDPage.h"

#include <QVBoxLayout>

CTreeBDPageView::CTreeBDPageView(CTreeBDPage *page, CPageTreeView::Images images, int treeId, const QString &emptyHint,
                                 QWidget *parent)
    : QWidget(parent)
    , m_page(page)
    , m_tree(new CPageTreeView(page->GetModel(), std::move(images), this))
{
    m_tree->setObjectName(QStringLiteral("tree%1").arg(treeId));
    m_tree->onBeginDrag = [page](int item, bool right) { page->BeginDrag(item, right); };
    CEmptyHint::Install(m_tree, emptyHint);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(2, 2, 2, 2);
    layout->addWidget(m_tree);
}

CTreeBDPageView::~CTreeBDPageView() = default;

void CTreeBDPageView::closeEvent(QCloseEvent *event)
{
    m_page->CloseArchivio();
    // The page closes its archive only on a close event; destroying the window without closing it
    // does not come through here.
    QWidget::closeEvent(event);
}
