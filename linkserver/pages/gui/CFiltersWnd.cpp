/*
 * Stacks one filter view per pane over a label and lets the pane logic in m_panes decide which is
 * visible. Create makes the views and hands their models to m_panes, whose shownPaneChanged then
 * shows one view and hides the rest.
 */
#include "CFiltersWnd.h"

#include "VFilterView.h"

CFiltersWnd::CFiltersWnd(QWidget *parent)
    : QLabel(parent)
{
    setAlignment(Qt::AlignCenter);
    setWordWrap(true);
    connect(&m_panes, &CFilterPanes::shownPaneChanged, this, &CFiltersWnd::OnShownPaneChanged);
}

CFiltersWnd::~CFiltersWnd()
{
    // The panes go before the items they show.
    for (VFilterView *&view : m_views) {
        // Left to Qt, these children would be deleted by the base destructor, after the member
        // m_panes is already gone.
        delete view;
        view = nullptr;
    }
}

bool CFiltersWnd::Create(const QString &text, CAssignDataPages *pages)
{
    setText(text);
    if (!pages)
        return false;
    m_panes.SetPages(pages);
    for (int pane = 0; pane < CFilterPanes::PaneCount; ++pane) {
        // A repeated call keeps the views that exist and only changes the text and pages.
        if (m_views[pane])
            continue;
        auto *view = new VFilterView(this);
        view->setObjectName(QStringLiteral("filtri%1").arg(CFilterPanes::kPaneIds[pane]));
        view->setFrameShape(QFrame::Box);
        view->GetModel()->m_bShowHideFilters = 0;
        view->hide();
        m_views[pane] = view;
        m_panes.SetPane(pane, view->GetModel());
    }
    Layout();
    return true;
}

VFilterView *CFiltersWnd::GetView(int pane) const
{
    return pane >= 0 && pane < CFilterPanes::PaneCount ? m_views[pane] : nullptr;
}

void CFiltersWnd::OnShownPaneChanged(int shown)
{
    // An index that matches no pane, such as -1, hides them all and uncovers the label's text.
    for (int pane = 0; pane < CFilterPanes::PaneCount; ++pane) {
        if (!m_views[pane])
            continue;
        if (pane == shown) {
            m_views[pane]->setGeometry(rect());
            m_views[pane]->show();
        } else {
            m_views[pane]->hide();
        }
    }
}

void CFiltersWnd::resizeEvent(QResizeEvent *event)
{
    QLabel::resizeEvent(event);
    Layout();
}

void CFiltersWnd::Layout()
{
    // Nothing moves until every pane exists.
    for (VFilterView *view : m_views)
        if (!view)
            return;
    for (VFilterView *view : m_views)
        view->setGeometry(rect());
}
